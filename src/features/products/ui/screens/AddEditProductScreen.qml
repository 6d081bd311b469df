import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The full form of one product: add without a record id, edit with one. The controller
// loads the record, holds the picker choices and saves; the fields check on Save only.
Page {
    id: screen

    objectName: "productFormScreen"

    property string recordId
    readonly property var textFields: ({
        name: nameField, nameAr: nameArField, code: codeField, sellingPrice: sellingField,
        purchasePrice: purchaseField, quantity: quantityField, tax: taxField, discount: discountField,
        reorderLevel: reorderField, expiryAlertDays: alertDaysField
    })

    function save() {
        if (form.saver.saving || !form.canSave)
            return
        const checked = [nameField, sellingField, purchaseField, quantityField, taxField, reorderField, alertDaysField,
                         discountField]
        if (!checked.map(field => field.runValidation()).every(passed => passed))
            return
        const texts = {}
        for (const key in textFields)
            texts[key] = textFields[key].text
        form.save(texts)
    }

    title: header.title
    Component.onCompleted: form.recordId = recordId

    ProductFormController {
        id: form
        onLoaded: texts => {
            for (const key in texts)
                screen.textFields[key].editor.text = texts[key]
        }
    }

    Connections {
        target: form.saver
        function onSaved() {
            // Shown on the page beneath, where the user lands.
            SnackBarHost.announce(qsTr("Product saved successfully"), LSnackBar.Success)
            Router.pop()
        }
        function onFailed(message) {
            snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
        }
    }

    header: LAppBar {
        title: screen.recordId === "" ? qsTr("Add Product") : qsTr("Edit Product")

        LButton {
            objectName: "formSaveTop"
            label: qsTr("Save", "action")
            iconName: "check"
            isLoading: form.saver.saving
            enabled: form.canSave && !form.saver.saving
            pressAction: () => screen.save()
        }
    }

    Flickable {
        id: scroller
        objectName: "formScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (scroller.width - width) / 2
            y: ResponsiveContext.contentPadding
            width: Math.min(720, scroller.width - 2 * ResponsiveContext.contentPadding)
            spacing: 16

            // The product left this device while the form was open: nothing can be saved.
            Label {
                objectName: "recordGone"
                Layout.fillWidth: true
                visible: form.saver.gone
                text: form.saver.failure
                color: ResponsiveContext.colors.error
                wrapMode: Text.WordWrap
                Accessible.name: text
            }

            Rectangle {
                objectName: "imageTile"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                radius: 12
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)

                ColumnLayout {
                    anchors.centerIn: parent
                    spacing: 6
                    LIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "camera"
                        size: 32
                        color: ResponsiveContext.colors.primary
                    }
                    Label {
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("Product Image")
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }

            LTextField {
                id: nameField
                objectName: "formName"
                Layout.fillWidth: true
                label: qsTr("Product Name")
                validate: text => form.saver.isFilled(text) ? null : qsTr("This field is required")
                onSubmitted: nameArField.editor.forceActiveFocus()
            }
            LTextField {
                id: nameArField
                objectName: "formNameAr"
                Layout.fillWidth: true
                label: qsTr("Product Name (Arabic)")
                onSubmitted: codeField.editor.forceActiveFocus()
            }
            LTextField {
                id: codeField
                objectName: "formCode"
                Layout.fillWidth: true
                label: qsTr("Product Code / Barcode")
                onSubmitted: sellingField.editor.forceActiveFocus()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LTextField {
                    id: sellingField
                    objectName: "formSellingPrice"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Selling Price")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => form.saver.isFilled(text) ? NumberCheck.amountError(text) || null
                                                          : qsTr("This field is required")
                    onSubmitted: purchaseField.editor.forceActiveFocus()
                }
                LTextField {
                    id: purchaseField
                    objectName: "formPurchasePrice"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Purchase Price")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.amountError(text) || null
                    onSubmitted: quantityField.editor.forceActiveFocus()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LTextField {
                    id: quantityField
                    objectName: "formQuantity"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Stock Quantity")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.quantityError(text) || null
                    onSubmitted: taxField.editor.forceActiveFocus()
                }
                LTextField {
                    id: taxField
                    objectName: "formTax"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: qsTr("Tax Rate (%)")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.percentError(text) || null
                    onSubmitted: reorderField.editor.forceActiveFocus()
                }
            }
            LTextField {
                id: reorderField
                objectName: "formReorderLevel"
                Layout.fillWidth: true
                label: qsTr("Low Stock Alert Qty")
                hint: qsTr("0 = use system default")
                inputMethodHints: Qt.ImhDigitsOnly
                validate: text => NumberCheck.wholeAtLeastZeroError(text) || null
                onSubmitted: alertDaysField.editor.forceActiveFocus()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    spacing: 6
                    Label {
                        text: qsTr("Expiry Date")
                        font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                        color: ResponsiveContext.colors.onSurface
                    }
                    ItemDelegate {
                        id: expiryCell
                        objectName: "formExpiryDate"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 48
                        Accessible.name: qsTr("Expiry Date") + ": " + contentLabel.text
                        onClicked: datePicker.openAt(form.pickerInitialDate)
                        background: Rectangle {
                            radius: 8
                            color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.05)
                        }
                        contentItem: RowLayout {
                            LIcon {
                                name: "calendar"
                                size: 18
                                color: ResponsiveContext.colors.onSurfaceVariant
                            }
                            Label {
                                id: contentLabel
                                Layout.fillWidth: true
                                text: form.hasExpiryDate ? form.expiryText : qsTr("No Expiry")
                                horizontalAlignment: Text.AlignLeft
                                color: form.hasExpiryDate ? ResponsiveContext.colors.onSurface
                                                          : ResponsiveContext.colors.onSurfaceVariant
                            }
                            LIconButton {
                                objectName: "formClearExpiry"
                                visible: form.hasExpiryDate
                                iconName: "close"
                                iconSize: 16
                                label: qsTr("Clear")
                                onClicked: form.clearExpiryDate()
                            }
                        }
                    }
                }
                LTextField {
                    id: alertDaysField
                    objectName: "formAlertDays"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignBottom
                    label: qsTr("Alert Days")
                    hint: "30"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validate: text => NumberCheck.wholeAtLeastZeroError(text) || null
                    onSubmitted: discountField.editor.forceActiveFocus()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Multi-Unit")
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Allow selling in alternative units")
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.WordWrap
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                Switch {
                    objectName: "formMultiUnit"
                    checked: form.multiUnit
                    Accessible.name: qsTr("Multi-Unit")
                    onToggled: form.multiUnit = checked
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LTextField {
                    id: discountField
                    objectName: "formDiscount"
                    onSubmitted: screen.save() // Enter in the last field saves
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignBottom
                    label: qsTr("Discount Amount")
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validate: text => NumberCheck.amountError(text) || null
                }
                Picker {
                    objectName: "formDiscountType"
                    Layout.preferredWidth: 1
                    label: qsTr("Discount Type")
                    options: form.discountTypeOptions
                    currentIndex: form.indexOf(form.discountTypeOptions, form.discountType)
                    onChosen: value => form.discountType = value
                }
            }
            Picker {
                objectName: "formCategory"
                label: qsTr("Category")
                options: form.categoryOptions
                loading: form.categoriesLoading
                currentIndex: form.indexOf(form.categoryOptions, form.categoryId)
                onChosen: value => form.categoryId = value
            }
            Picker {
                objectName: "formBrand"
                label: qsTr("Brand")
                options: form.brandOptions
                loading: form.brandsLoading
                currentIndex: form.indexOf(form.brandOptions, form.brandId)
                onChosen: value => form.brandId = value
            }
            Picker {
                objectName: "formUnit"
                label: qsTr("Unit")
                options: form.unitOptions
                loading: form.unitsLoading
                currentIndex: form.indexOf(form.unitOptions, form.unitId)
                onChosen: value => form.unitId = value
            }
            LButton {
                objectName: "formSave"
                Layout.fillWidth: true
                fullWidth: true
                label: qsTr("Save", "action")
                iconName: "check"
                isLoading: form.saver.saving
                enabled: form.canSave && !form.saver.saving
                pressAction: () => screen.save()
            }
        }
    }

    LDatePickerDialog {
        id: datePicker
        firstDate: form.pickerFirstDate
        lastDate: form.pickerLastDate
        onPicked: date => form.setExpiryDate(date)
    }

    LSnackBar {
        id: snack
    }

    // A labelled choice from {value, text} entries; a thin bar while its list loads,
    // nothing when it failed to load.
    component Picker: ColumnLayout {
        id: picker

        property string label
        property var options: []
        property bool loading: false
        property int currentIndex: -1

        signal chosen(string value)

        Layout.fillWidth: true
        spacing: 6

        Label {
            text: picker.label
            color: ResponsiveContext.colors.onSurface
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: picker.loading
            indeterminate: true
        }
        ComboBox {
            id: combo
            Layout.fillWidth: true
            visible: !picker.loading && picker.options.length > 0
            model: picker.options
            textRole: "text"
            valueRole: "value"
            currentIndex: picker.currentIndex
            displayText: currentIndex < 0 ? "" : currentText
            // A plain label: the style's read-only text field would be one more control.
            contentItem: Label {
                leftPadding: combo.mirrored ? 0 : 12
                rightPadding: combo.mirrored ? 12 : 0
                text: combo.displayText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            Accessible.name: picker.label
            onActivated: index => picker.chosen(picker.options[index].value)
        }
    }
}
