import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One purchase order: its status as the headline, its details, its lines with the total,
// and the buttons its status shows (PurchaseOrderDetail asks, runs them under the busy flag
// and tells the outcome). A deleted order leaves the screen; the order is read again when
// the screen shows again (back from its edit or its invoice).
DocumentDetailPage {
    id: screen

    objectName: "purchaseOrderDetailScreen"

    readonly property var order: detail.document

    kind: "purchase_order"
    title: qsTr("Purchase Order Detail")
    notFoundTitle: qsTr("No purchase orders found")
    linesShown: false
    actionsShown: false
    detail: PurchaseOrderDetail {
        documentId: screen.recordId
    }

    onVisibleChanged: if (visible && detail.found) detail.reload()

    function press(action) {
        if (action === "edit")
            Router.pushNamed("purchase-order-edit", { id: screen.recordId })
        else if (action === "invoice")
            screen.detail.openInvoice()
        else
            screen.detail.act(action, screen)
    }

    LDocumentStatusBadge {
        objectName: "headlineStatus"
        Layout.alignment: Qt.AlignHCenter
        kind: "purchase_order"
        size: LDocumentStatusBadge.Headline
        status: screen.order.status ?? ""
    }

    LCard {
        objectName: "poInfoCard"
        Layout.fillWidth: true
        title: qsTr("Purchase Order Detail")

        ColumnLayout {
            width: parent.width
            spacing: 12

            LInfoRow {
                objectName: "infoNumber"
                label: qsTr("PO Number")
                value: screen.order.poNumber ?? ""
            }
            LInfoRow {
                objectName: "infoSupplier"
                iconName: "building"
                label: qsTr("Supplier")
                value: screen.order.supplierName ?? ""
            }
            LInfoRow {
                objectName: "infoDate"
                iconName: "calendar"
                label: qsTr("Date")
                value: screen.order.dateText ?? ""
            }
            LInfoRow {
                objectName: "infoExpected"
                visible: value !== ""
                iconName: "schedule"
                label: qsTr("Expected Delivery Date")
                value: screen.order.expectedText ?? ""
            }
            LInfoRow {
                objectName: "infoNotes"
                visible: value !== ""
                iconName: "notes"
                label: qsTr("Notes")
                value: screen.order.notesText ?? ""
            }
            LInfoRow {
                objectName: "infoTotal"
                label: qsTr("Grand Total")
                value: screen.order.totalText ?? ""
            }
        }
    }

    LCard {
        objectName: "poItemsCard"
        Layout.fillWidth: true
        title: qsTr("Items") + " (" + screen.detail.lineCount + ")"

        ColumnLayout {
            width: parent.width
            spacing: 8

            TableRow {
                objectName: "itemsHeader"
                bold: true
                product: qsTr("Product Name")
                quantity: qsTr("Quantity")
                total: qsTr("Total")
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: ResponsiveContext.colors.outlineVariant
            }
            Repeater {
                model: screen.detail.lines
                ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "poLine_" + index
                    Layout.fillWidth: true
                    spacing: 4

                    Rectangle {
                        visible: line.index > 0
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    TableRow {
                        product: line.modelData.productName
                        detailText: line.modelData.priceLine
                        quantity: line.modelData.quantityText
                        total: line.modelData.totalText
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 2
                color: ResponsiveContext.colors.outline
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Grand Total")
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "itemsTotal"
                    text: screen.order.totalText ?? ""
                    font.weight: Font.Bold
                    color: ResponsiveContext.colors.primary
                }
            }
        }
    }

    ColumnLayout {
        objectName: "poActions"
        Layout.fillWidth: true
        spacing: 12

        Repeater {
            model: screen.detail.buttons
            LButton {
                required property var modelData
                readonly property bool filled: modelData.style === "approve" || modelData.style === "primary"
                objectName: "action_" + modelData.action
                Layout.fillWidth: true
                fullWidth: true
                label: modelData.label
                iconName: modelData.icon
                variant: filled ? LButton.Primary : LButton.Outlined
                color: modelData.style === "approve" ? PurchaseFacts.approvalColour
                     : modelData.style === "danger" ? ResponsiveContext.colors.error : "transparent"
                isLoading: filled && screen.detail.busy
                enabled: modelData.enabled && !screen.detail.busy
                pressAction: () => screen.press(modelData.action)
            }
        }
    }

    // The lines' three columns in the ratio 3 : 1 : 2, the quantity centred, the total at the end.
    component TableRow: RowLayout {
        id: tableRow

        property string product
        property string detailText
        property string quantity
        property string total
        property bool bold: false

        Layout.fillWidth: true
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 2
            Label {
                objectName: "productCell"
                Layout.fillWidth: true
                text: tableRow.product
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.weight: tableRow.bold ? Font.Bold : Font.Normal
                opacity: tableRow.bold ? 0.7 : 1
            }
            Label {
                objectName: "priceCell"
                Layout.fillWidth: true
                visible: tableRow.detailText !== ""
                text: tableRow.detailText
                horizontalAlignment: Text.AlignLeft
                opacity: 0.5
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        Label {
            objectName: "quantityCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: tableRow.quantity
            horizontalAlignment: Text.AlignHCenter
            font.weight: tableRow.bold ? Font.Bold : Font.Normal
            opacity: tableRow.bold ? 0.7 : 1
        }
        Label {
            objectName: "totalCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: tableRow.total
            horizontalAlignment: Text.AlignRight
            font.weight: tableRow.bold ? Font.Bold : Font.DemiBold
            opacity: tableRow.bold ? 0.7 : 1
        }
    }
}
