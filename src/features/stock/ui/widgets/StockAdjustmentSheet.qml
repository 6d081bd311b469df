import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Raises or lowers one product's stock by an amount, with a reason and an optional note;
// an amount that is no count stays as typed, refused with its reason under the field. Each
// opening starts afresh; a refused adjustment keeps the sheet open with its entries.
LBottomSheet {
    id: sheet

    objectName: "stockAdjustmentSheet"

    property string productId
    property string productName
    property real quantity
    property bool increase: true

    signal adjusted()
    signal refused(string message)

    function openFor(id, name, currentQuantity) {
        productId = id
        productName = name
        quantity = currentQuantity
        increase = true
        amountField.editor.text = "1"
        amountField.errorText = ""
        noteField.editor.text = ""
        reasonBox.currentIndex = 0
        open()
    }

    function submit() {
        if (!amountField.runValidation())
            return
        adjuster.submit(productId, increase, amountField.text, reasonBox.currentValue, noteField.text)
    }

    title: qsTr("Stock Adjustment")

    StockAdjustmentEditor {
        id: adjuster
        onSaved: {
            if (!sheet.opened)
                return
            sheet.adjusted()
            sheet.close()
        }
        onFailed: message => {
            if (sheet.opened)
                sheet.refused(message)
        }
    }

    // The form scrolls once the sheet reaches its greatest height.
    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 12

            Label {
                objectName: "adjustmentProductName"
                Layout.fillWidth: true
                text: sheet.productName
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
                font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
            }
            // An earlier adjustment of this product that the server refused for good, settled
            // here as on the product's card.
            RecordRefusal {
                Layout.fillWidth: true
                namePrefix: "adjustment"
                entityType: "stock_adjustment"
                recordId: sheet.visible ? sheet.productId : ""
                settles: true
            }
            Label {
                objectName: "adjustmentCurrentStock"
                Layout.fillWidth: true
                text: qsTr("Current Stock") + ": " + Formatters.plainNumber(sheet.quantity)
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Adjustment Type")
                horizontalAlignment: Text.AlignLeft
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Segment {
                    objectName: "adjustIncrease"
                    text: qsTr("Increase")
                    iconName: "add"
                    checked: sheet.increase
                    onClicked: sheet.increase = true
                }
                Segment {
                    objectName: "adjustDecrease"
                    text: qsTr("Decrease")
                    iconName: "minus"
                    checked: !sheet.increase
                    onClicked: sheet.increase = false
                }
            }
            LTextField {
                id: amountField
                objectName: "adjustmentAmount"
                onSubmitted: sheet.submit() // Enter saves, the default action
                Layout.fillWidth: true
                label: qsTr("Quantity")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validate: text => adjuster.isAmount(text) ? null : NumberCheck.countError(text) || qsTr("This field is required")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    text: qsTr("Reason")
                }
                ComboBox {
                    id: reasonBox
                    objectName: "adjustmentReason"
                    Layout.fillWidth: true
                    textRole: "text"
                    valueRole: "value"
                    model: [
                        { value: StockTypes.StockAdjustmentReason.Purchase, text: qsTr("Purchase") },
                        { value: StockTypes.StockAdjustmentReason.ReturnReason, text: qsTr("Return") },
                        { value: StockTypes.StockAdjustmentReason.Damage, text: qsTr("Damage") },
                        { value: StockTypes.StockAdjustmentReason.Correction, text: qsTr("Correction") },
                        { value: StockTypes.StockAdjustmentReason.Opening, text: qsTr("Opening Inventory") }
                    ]
                    // A plain label: the style's read-only text field would be one more control.
                    contentItem: Label {
                        leftPadding: reasonBox.mirrored ? 0 : 12
                        rightPadding: reasonBox.mirrored ? 12 : 0
                        text: reasonBox.displayText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                    }
                    Accessible.name: qsTr("Reason")
                }
            }
            LTextField {
                id: noteField
                objectName: "adjustmentNote"
                Layout.fillWidth: true
                label: qsTr("Note (optional)")
                maxLines: 2
            }
            LButton {
                objectName: "adjustmentSave"
                Layout.fillWidth: true
                fullWidth: true
                label: qsTr("Save", "action")
                iconName: "check"
                isLoading: adjuster.saving
                pressAction: () => sheet.submit()
            }
        }
    }

    // One half of the increase / decrease choice.
    component Segment: AbstractButton {
        id: segment

        property string iconName

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        checkable: false
        padding: 10
        Accessible.name: text
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: checked

        contentItem: RowLayout {
            spacing: 8

            Item { Layout.fillWidth: true }
            LIcon {
                name: segment.iconName
                size: 18
                color: segment.checked ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                text: segment.text
                color: segment.checked ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurface
                font.weight: segment.checked ? Font.DemiBold : Font.Normal
            }
            Item { Layout.fillWidth: true }
        }

        background: Rectangle {
            color: segment.checked ? Qt.alpha(ResponsiveContext.colors.primary, 0.12) : "transparent"
            border.width: 1
            border.color: ResponsiveContext.colors.outline
        }
    }
}
