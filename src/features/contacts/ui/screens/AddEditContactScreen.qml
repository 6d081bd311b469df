import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Creates a contact, or edits the one of `recordId` (an id that matches no contact shows
// empty fields and saves a new one). The fields check on Save only.
Page {
    id: screen

    objectName: "contactFormScreen"

    property string recordId

    function save() {
        const balanceValid = balanceField.runValidation()
        if (form.saving || !form.canSave || !nameField.runValidation() || !balanceValid)
            return
        form.save(nameField.text, phoneField.text, emailField.text, addressField.text, taxField.text,
                  customerBox.checked, supplierBox.checked, employeeBox.checked, balanceField.text)
    }

    title: header.title
    Component.onCompleted: form.contactId = recordId

    ContactFormController {
        id: form
        onLoadedChanged: {
            nameField.editor.text = form.name
            phoneField.editor.text = form.phone
            emailField.editor.text = form.email
            addressField.editor.text = form.address
            taxField.editor.text = form.taxNumber
            balanceField.editor.text = form.balance
            customerBox.checked = form.isCustomer
            supplierBox.checked = form.isSupplier
            employeeBox.checked = form.isEmployee
        }
        onSaved: {
            // Shown on the page beneath, where the user lands.
            SnackBarHost.announce(qsTr("Contact saved successfully"), LSnackBar.Success)
            Router.pop()
        }
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.recordId === "" ? qsTr("Add Contact") : qsTr("Edit Contact")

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

            LTextField {
                id: nameField
                objectName: "contactNameField"
                Layout.fillWidth: true
                label: qsTr("Contact Name")
                prefixIconName: "person"
                validate: text => form.isNameMissing(text) ? qsTr("This field is required") : null
                onSubmitted: phoneField.editor.forceActiveFocus()
            }
            LTextField {
                id: phoneField
                objectName: "contactPhoneField"
                Layout.fillWidth: true
                label: qsTr("Phone")
                prefixIconName: "phone"
                leftToRight: true
                inputMethodHints: Qt.ImhDialableCharactersOnly
                onSubmitted: emailField.editor.forceActiveFocus()
            }
            LTextField {
                id: emailField
                objectName: "contactEmailField"
                Layout.fillWidth: true
                label: qsTr("Email")
                prefixIconName: "email"
                leftToRight: true
                inputMethodHints: Qt.ImhEmailCharactersOnly
                onSubmitted: addressField.editor.forceActiveFocus()
            }
            LTextField {
                id: addressField
                objectName: "contactAddressField"
                Layout.fillWidth: true
                label: qsTr("Address")
                prefixIconName: "store"
                maxLines: 3
                onSubmitted: taxField.editor.forceActiveFocus()
            }
            LTextField {
                id: taxField
                objectName: "contactTaxField"
                Layout.fillWidth: true
                label: qsTr("Tax Number")
                prefixIconName: "receipt"
                onSubmitted: balanceField.editor.forceActiveFocus()
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("Contact Type")
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: Font.DemiBold
            }
            KindBox {
                id: customerBox
                objectName: "customerBox"
                label: qsTr("Customer")
                iconName: "person"
                tone: "#1E88E5"
            }
            KindBox {
                id: supplierBox
                objectName: "supplierBox"
                label: qsTr("Supplier")
                iconName: "warehouse"
                tone: "#FB8C00"
            }
            KindBox {
                id: employeeBox
                objectName: "employeeBox"
                label: qsTr("Employee")
                iconName: "badge"
                tone: "#43A047"
            }

            LTextField {
                id: balanceField
                objectName: "contactBalanceField"
                Layout.fillWidth: true
                label: qsTr("Opening Balance")
                prefixIconName: "money"
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validate: text => NumberCheck.quantityError(text) || null
                Component.onCompleted: editor.text = "0"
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

    // A dense check-box row: the box at the start, then the kind's label and icon.
    component KindBox: RowLayout {
        id: kindRow

        property string label
        property string iconName
        property color tone
        property alias checked: box.checked

        Layout.fillWidth: true
        spacing: 4

        CheckBox {
            id: box
            objectName: kindRow.objectName + "Check"
            Layout.preferredHeight: 36
            padding: 0
            text: kindRow.label
            Accessible.name: kindRow.label
        }
        LIcon {
            name: kindRow.iconName
            size: 20
            color: kindRow.tone
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
