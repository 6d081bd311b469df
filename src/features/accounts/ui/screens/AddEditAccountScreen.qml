import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Creates an account, or edits the one of `recordId`: code, names, type and nature, parent,
// heading flag, role and opening balance. A system account opens read only.
Page {
    id: screen

    objectName: "accountFormScreen"

    property string recordId
    readonly property bool editable: !form.readOnly

    function save() {
        const codeValid = codeField.runValidation()
        const nameValid = nameField.runValidation()
        const balanceValid = balanceField.runValidation()
        typeChoice.errorText = form.typeError(form.type)
        if (form.saving || !form.canSave || !codeValid || !nameValid || !balanceValid || typeChoice.errorText !== "")
            return
        form.save(codeField.text, nameField.text, nameArField.text, balanceField.text)
    }

    title: header.title
    Component.onCompleted: {
        balanceField.editor.text = form.openingBalance
        form.accountId = recordId
    }

    AccountFormController {
        id: form
        onLoadedChanged: {
            codeField.editor.text = form.code
            nameField.editor.text = form.name
            nameArField.editor.text = form.nameAr
            balanceField.editor.text = form.openingBalance
        }
        onSavedAccount: created => {
            // Shown on the page beneath, where the user lands.
            SnackBarHost.announce(created ? qsTr("Account created successfully")
                                          : qsTr("Account updated successfully"), LSnackBar.Success)
            Router.pop()
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.recordId === "" ? qsTr("Add Account") : qsTr("Edit Account")

        LButton {
            objectName: "formSaveTop"
            label: qsTr("Save", "action")
            iconName: "check"
            isLoading: form.saving
            enabled: form.canSave && !form.saving
            pressAction: () => screen.save()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            Rectangle {
                objectName: "systemBanner"
                Layout.fillWidth: true
                visible: form.readOnly
                implicitHeight: bannerRow.implicitHeight + 24
                radius: 8
                color: Qt.alpha(ResponsiveContext.colors.error, 0.1)
                border.color: Qt.alpha(ResponsiveContext.colors.error, 0.4)
                RowLayout {
                    id: bannerRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    LIcon {
                        name: "lock"
                        size: 20
                        color: ResponsiveContext.colors.error
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("System accounts cannot be edited.")
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WordWrap
                        color: ResponsiveContext.colors.error
                    }
                }
            }

            LTextField {
                id: codeField
                objectName: "accountCodeField"
                Layout.fillWidth: true
                enabled: screen.editable
                label: qsTr("Account Code")
                prefixIconName: "tag"
                leftToRight: true
                validate: text => form.codeError(text) || null
            }
            LTextField {
                id: nameField
                objectName: "accountNameField"
                Layout.fillWidth: true
                enabled: screen.editable
                label: qsTr("Account Name")
                validate: text => form.nameError(text) || null
            }
            LTextField {
                id: nameArField
                objectName: "accountNameArField"
                Layout.fillWidth: true
                enabled: screen.editable
                label: qsTr("Account Name (Arabic)")
            }
            AccountChoiceBox {
                id: typeChoice
                objectName: "typeChoice"
                enabled: screen.editable
                label: qsTr("Account Type")
                options: LedgerFacts.typeChoices()
                currentIndex: options.findIndex(option => option.value === form.type)
                onChosen: value => {
                    form.chooseType(value)
                    errorText = ""
                }
            }
            AccountChoiceBox {
                objectName: "natureChoice"
                enabled: screen.editable
                label: qsTr("Account Nature")
                options: [{ value: "debit", label: LedgerFacts.natureLabel("debit") },
                          { value: "credit", label: LedgerFacts.natureLabel("credit") }]
                currentIndex: form.nature === "credit" ? 1 : 0
                onChosen: value => form.nature = value
            }
            AccountChoiceBox {
                objectName: "parentChoice"
                enabled: screen.editable && !form.parentsLoading
                label: qsTr("Parent Account")
                placeholder: form.parentsLoading ? qsTr("Loading...") : ""
                options: form.parentChoices
                currentIndex: form.parentIndex
                onChosen: value => form.parentId = value
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LIcon {
                    name: form.isParent ? "folder" : "document"
                    size: 24
                    color: form.isParent ? ResponsiveContext.colors.primary
                                         : Qt.alpha(ResponsiveContext.colors.onSurface, 0.4)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Parent Account (can have children)")
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Parent accounts can have children but cannot receive direct transactions.")
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WordWrap
                        color: ResponsiveContext.colors.onSurfaceVariant
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    }
                }
                Switch {
                    objectName: "headingSwitch"
                    enabled: screen.editable
                    checked: form.isParent
                    Accessible.name: qsTr("Parent Account (can have children)")
                    onToggled: form.isParent = checked
                }
            }
            AccountChoiceBox {
                objectName: "roleChoice"
                enabled: screen.editable
                label: qsTr("Default For")
                options: form.roleChoices
                currentIndex: form.roleIndex
                onChosen: value => form.role = value
            }
            LTextField {
                id: balanceField
                objectName: "openingBalanceField"
                Layout.fillWidth: true
                enabled: screen.editable
                label: qsTr("Opening Balance")
                prefixIconName: "money"
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validate: text => NumberCheck.quantityError(text) || null
            }

            LButton {
                objectName: "formSaveBottom"
                Layout.fillWidth: true
                Layout.topMargin: 16
                fullWidth: true
                label: qsTr("Save", "action")
                iconName: "check"
                isLoading: form.saving
                enabled: form.canSave && !form.saving
                pressAction: () => screen.save()
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
