import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Creates a service item, or edits and deletes the one of `recordId`. While the edited
// item has not been read, only the title and a progress indicator show; an id that
// matches no service item keeps them until the user goes back. The fields check on Save.
Page {
    id: screen

    objectName: "serviceItemFormScreen"

    property string recordId
    readonly property bool editing: recordId !== ""
    readonly property bool formShown: !editing || form.loaded

    function required(text) {
        return form.isTextMissing(text) ? qsTr("This field is required") : null
    }

    function save() {
        if (form.saving)
            return
        // Every field shows its message, not only the first failing one.
        const checks = [nameField, codeField, priceField, taxField, discountField].map(field => field.runValidation())
        if (checks.every(valid => valid))
            form.save(nameField.text, nameArField.text, codeField.text, priceField.text, taxField.text,
                      discountField.text, descriptionField.text)
    }

    title: header.title
    Component.onCompleted: form.itemId = recordId

    ServiceItemFormController {
        id: form
        onLoadedChanged: {
            nameField.editor.text = form.name
            nameArField.editor.text = form.nameAr
            codeField.editor.text = form.code
            priceField.editor.text = form.price
            taxField.editor.text = form.tax
            discountField.editor.text = form.discount
        }
        onSaved: {
            // Shown on the page beneath, where the user lands.
            SnackBarHost.announce(qsTr("Service item saved"), LSnackBar.Success)
            Router.pop()
        }
        onDeleted: {
            SnackBarHost.announce(qsTr("Service item deleted"), LSnackBar.Success)
            Router.pop()
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.editing ? qsTr("Edit Service Item") : qsTr("Add Service Item")

        LIconButton {
            objectName: "deleteServiceItem"
            visible: screen.editing && form.loaded
            enabled: !form.saving
            iconName: "delete"
            label: qsTr("Delete")
            iconColor: ResponsiveContext.colors.error
            onClicked: form.deleteItem(screen)
        }
    }

    BusyIndicator {
        objectName: "serviceItemLoading"
        anchors.centerIn: parent
        visible: !screen.formShown
        running: visible
    }

    Flickable {
        anchors.fill: parent
        visible: screen.formShown
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 14

            LTextField {
                id: nameField
                objectName: "serviceName"
                onSubmitted: nameArField.editor.forceActiveFocus()
                Layout.fillWidth: true
                label: qsTr("Service Name")
                prefixIconName: "handyman"
                validate: text => screen.required(text)
            }
            LTextField {
                id: nameArField
                objectName: "serviceNameAr"
                onSubmitted: codeField.editor.forceActiveFocus()
                Layout.fillWidth: true
                label: qsTr("Service Name") + " (عربي)"
                prefixIconName: "translate"
            }
            LTextField {
                id: codeField
                objectName: "serviceCode"
                onSubmitted: priceField.editor.forceActiveFocus()
                Layout.fillWidth: true
                label: qsTr("Service Code")
                prefixIconName: "barcode"
                validate: text => screen.required(text)
            }
            LTextField {
                id: priceField
                objectName: "servicePrice"
                onSubmitted: taxField.editor.forceActiveFocus()
                Layout.fillWidth: true
                label: qsTr("Selling Price")
                prefixIconName: "money"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validate: text => form.isTextMissing(text) ? qsTr("This field is required")
                                                           : NumberCheck.amountError(text) || null
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                LTextField {
                    id: taxField
                    objectName: "serviceTax"
                    onSubmitted: discountField.editor.forceActiveFocus()
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Tax")
                    prefixIconName: "percent"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.percentError(text) || null
                    Component.onCompleted: editor.text = "0"
                }
                LTextField {
                    id: discountField
                    objectName: "serviceDiscount"
                    onSubmitted: screen.save() // Enter in the last one-line field saves
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Discount")
                    prefixIconName: "label"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.amountError(text) || null
                    Component.onCompleted: editor.text = "0"
                }
            }
            LTextField {
                id: descriptionField
                objectName: "serviceDescription"
                Layout.fillWidth: true
                label: qsTr("Description")
                prefixIconName: "document"
                maxLines: 3
            }

            LButton {
                objectName: "serviceItemSave"
                Layout.fillWidth: true
                Layout.topMargin: 10
                fullWidth: true
                label: screen.editing ? qsTr("Save", "action") : qsTr("Add Service Item")
                iconName: "check"
                isLoading: form.saving
                pressAction: () => screen.save()
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
