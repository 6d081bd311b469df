import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Creates a category, or edits the one of `recordId`. The fields check on Save only.
Page {
    id: screen

    objectName: "categoryFormScreen"

    property string recordId
    // "" stands for the root.
    readonly property var parentOptions: [{ value: "", text: qsTr("Root Category (None)") }].concat(
        form.parentChoices.choices.map(choice => ({
            value: choice.id,
            text: DisplayName.of(choice.name, choice.nameAr, ResponsiveContext.isRtl)
        })))

    function save() {
        const checks = [nameField, sortField].map(field => field.runValidation())
        if (form.saving || !form.canSave || !checks.every(passed => passed))
            return
        form.save(nameField.text, nameArField.text, sortField.text)
    }

    title: header.title
    Component.onCompleted: form.categoryId = recordId

    CategoryFormController {
        id: form
        onLoadedChanged: {
            nameField.editor.text = form.name
            nameArField.editor.text = form.nameAr
            sortField.editor.text = form.sortOrder
        }
        onSaved: {
            // Shown on the page beneath, where the user lands.
            SnackBarHost.announce(qsTr("Success"), LSnackBar.Success)
            Router.pop()
        }
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.recordId === "" ? qsTr("Add Category") : qsTr("Edit Category")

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

            // The category left this device while the form was open: nothing can be saved.
            Label {
                objectName: "recordGone"
                Layout.fillWidth: true
                visible: form.gone
                text: form.failure
                color: ResponsiveContext.colors.error
                wrapMode: Text.WordWrap
                Accessible.name: text
            }

            RecordRefusal {
                Layout.fillWidth: true
                entityType: "category"
                recordId: screen.recordId
                settles: true
                onGone: {
                    if (Router.canPop())
                        Router.pop()
                }
            }
            LTextField {
                id: nameField
                objectName: "categoryName"
                Layout.fillWidth: true
                label: qsTr("Category Name")
                prefixIconName: "label"
                validate: text => form.isNameMissing(text) ? qsTr("This field is required") : null
            }
            LTextField {
                id: nameArField
                objectName: "categoryNameAr"
                Layout.fillWidth: true
                label: qsTr("Category Name") + " (" + qsTr("Arabic") + ")"
                prefixIconName: "translate"
            }

            ProgressBar {
                Layout.fillWidth: true
                visible: !form.parentChoices.loaded
                indeterminate: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: form.parentChoices.loaded
                spacing: 4

                Label {
                    text: qsTr("Parent Category")
                    color: ResponsiveContext.colors.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                ComboBox {
                    id: parentCombo
                    objectName: "categoryParent"
                    Layout.fillWidth: true
                    model: screen.parentOptions
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: screen.parentOptions.findIndex(option => option.value === form.parentId)
                    displayText: currentIndex < 0 ? "" : currentText
                    Accessible.name: qsTr("Parent Category")
                    onActivated: index => form.parentId = screen.parentOptions[index].value
                }
            }

            LTextField {
                id: sortField
                objectName: "categorySortOrder"
                Layout.fillWidth: true
                label: qsTr("Sort Order")
                prefixIconName: "swap"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validate: text => NumberCheck.wholeNumberError(text) || null
                Component.onCompleted: editor.text = "0"
                onSubmitted: screen.save()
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
