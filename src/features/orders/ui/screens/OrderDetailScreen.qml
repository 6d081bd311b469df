import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One order: its status as the headline, its details and payment (side by side on a tablet),
// its lines, the billing summary with the profit, and the actions: reprint the receipt, change
// the status along the changes its status offers, and refund a confirmed or delivered order.
// The order is read again after a status change and when the screen shows again (back from
// its refund).
DocumentDetailPage {
    id: screen

    objectName: "orderDetailScreen"

    readonly property var order: detail.document
    readonly property var summary: detail.summary

    kind: "order"
    title: qsTr("Order #") + detail.numberText
    notFoundTitle: qsTr("No orders found")
    linesShown: false
    actionsShown: false
    detail: OrderDetail {
        documentId: screen.recordId
    }

    onVisibleChanged: if (visible && detail.found) detail.reload()

    LCard {
        objectName: "statusHeader"
        Layout.fillWidth: true

        RowLayout {
            width: parent.width
            spacing: 12

            LIconBox {
                radius: 12
                tint: 0.1
                iconName: "receipt"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "headerNumber"
                    Layout.fillWidth: true
                    text: qsTr("Order #") + screen.detail.numberText
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.Bold
                }
                Label {
                    objectName: "headerDate"
                    Layout.fillWidth: true
                    text: screen.order.dateText ?? ""
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            LDocumentStatusBadge {
                objectName: "headlineStatus"
                kind: "order"
                size: LDocumentStatusBadge.Large
                status: screen.order.status ?? ""
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: ResponsiveContext.isTablet ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        LCard {
            objectName: "orderInfoCard"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: qsTr("Order Details")

            ColumnLayout {
                width: parent.width
                spacing: 12
                LInfoRow {
                    objectName: "infoDate"
                    iconName: "calendar"
                    label: qsTr("Date")
                    value: screen.order.dateText ?? ""
                }
                LInfoRow {
                    objectName: "infoSource"
                    iconName: screen.order.sourceIcon ?? "pointOfSale"
                    label: qsTr("Source")
                    value: screen.order.sourceText ?? ""
                }
                LInfoRow {
                    objectName: "infoCustomer"
                    visible: value !== ""
                    iconName: "person"
                    label: qsTr("Customer")
                    value: screen.order.customerText ?? ""
                }
                LInfoRow {
                    objectName: "infoRefundOf"
                    visible: value !== ""
                    iconName: "undo"
                    label: qsTr("Refund of")
                    value: screen.order.refundOfText ?? ""
                }
                LInfoRow {
                    objectName: "infoCoupon"
                    visible: value !== ""
                    iconName: "tag"
                    label: qsTr("Coupon Code")
                    value: screen.order.couponText ?? ""
                    valueColor: OrderFacts.couponColour
                }
            }
        }

        LCard {
            objectName: "paymentCard"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            title: qsTr("Payment Method")

            ColumnLayout {
                width: parent.width
                spacing: 12
                LInfoRow {
                    objectName: "infoPayment"
                    iconName: screen.order.paymentIcon ?? "receipt"
                    label: qsTr("Payment Method")
                    value: screen.order.paymentText ?? ""
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    LIcon {
                        name: "info"
                        size: 18
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Order Status")
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                    LDocumentStatusBadge {
                        objectName: "paymentStatus"
                        kind: "order"
                        size: LDocumentStatusBadge.Tiny
                        status: screen.order.status ?? ""
                    }
                }
            }
        }
    }

    LCard {
        objectName: "itemsCard"
        Layout.fillWidth: true
        title: qsTr("Items") + " (" + screen.detail.lineCount + ")"

        ColumnLayout {
            width: parent.width
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: itemsHeader.implicitHeight + 12
                radius: 6
                color: Theme.isDark ? Qt.alpha(ResponsiveContext.colors.onSurface, 0.05) : "#F9FAFB"
                LineRow {
                    id: itemsHeader
                    objectName: "itemsHeader"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    header: true
                    product: qsTr("Products")
                    quantity: qsTr("Quantity")
                    price: qsTr("Price")
                    total: qsTr("Total")
                }
            }
            Repeater {
                model: screen.detail.lines
                ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "orderLine_" + index
                    Layout.fillWidth: true
                    spacing: 0

                    LineRow {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        product: line.modelData.productName
                        taxText: line.modelData.taxText
                        profitText: line.modelData.profitText
                        profitSign: line.modelData.profitSign
                        quantity: line.modelData.quantityText
                        price: line.modelData.priceText
                        total: line.modelData.totalText
                    }
                    Rectangle {
                        visible: line.index < screen.detail.lineCount - 1
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                }
            }
        }
    }

    LCard {
        objectName: "billingCard"
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 8

            SummaryRow {
                objectName: "summarySubtotal"
                label: qsTr("Subtotal")
                value: screen.summary.subtotalText ?? ""
            }
            SummaryRow {
                objectName: "summaryTax"
                label: qsTr("Tax")
                value: screen.summary.taxText ?? ""
            }
            SummaryRow {
                objectName: "summaryDiscount"
                visible: value !== ""
                label: qsTr("Discount Amount")
                value: screen.summary.discountText ?? ""
                valueColour: OrderFacts.lossColour
            }
            SummaryRow {
                objectName: "summaryCoupon"
                visible: value !== ""
                label: qsTr("Coupon Code")
                value: screen.summary.couponText ?? ""
                valueColour: OrderFacts.lossColour
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: ResponsiveContext.colors.outlineVariant
            }
            SummaryRow {
                objectName: "summaryGrandTotal"
                label: qsTr("Grand Total")
                value: screen.summary.grandTotalText ?? ""
                bold: true
            }
            Rectangle {
                objectName: "summaryProfit"
                Layout.fillWidth: true
                visible: (screen.summary.profitSign ?? 0) !== 0
                implicitHeight: profitRow.implicitHeight + 16
                radius: 8
                readonly property color tone: (screen.summary.profitSign ?? 0) > 0 ? OrderFacts.profitColour
                                                                                    : OrderFacts.lossColour
                color: Qt.alpha(tone, 0.08)

                RowLayout {
                    id: profitRow
                    anchors.verticalCenter: parent.verticalCenter
                    x: 8
                    width: parent.width - 16
                    spacing: 8
                    LIcon {
                        name: (screen.summary.profitSign ?? 0) > 0 ? "trendingUp" : "trendingDown"
                        size: 18
                        color: parent.parent.tone
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Profit")
                        horizontalAlignment: Text.AlignLeft
                        color: parent.parent.tone
                        font.weight: Font.DemiBold
                    }
                    Label {
                        objectName: "profitValue"
                        text: screen.summary.profitText ?? ""
                        color: parent.parent.tone
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "orderActions"
        Layout.fillWidth: true
        spacing: 12

        // The receipt's print dialog, and Print Again: the receipt on the receipt printer, as the
        // print after the sale.
        OrderReceiptActions {
            id: receipt
            onReported: (message, failure) => SnackBarHost.announce(message, failure ? LSnackBar.Error
                                                                                      : LSnackBar.Success, 3000)
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            LButton {
                objectName: "printButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                fullWidth: true
                label: qsTr("Print Receipt")
                iconName: "printer"
                pressAction: () => receipt.openPrintDialog(screen, screen.recordId)
            }
            LButton {
                objectName: "changeStatusButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                visible: screen.detail.targets.length > 0
                fullWidth: true
                variant: LButton.Outlined
                label: qsTr("Change Status")
                iconName: "edit"
                isLoading: screen.detail.changingStatus
                pressAction: () => statusDialog.open()
            }
        }
        LButton {
            objectName: "printAgainButton"
            Layout.fillWidth: true
            fullWidth: true
            variant: LButton.Outlined
            label: qsTr("Print Again")
            iconName: "refresh"
            isLoading: receipt.printing
            pressAction: () => receipt.printAgain(screen.recordId)
        }
        LButton {
            objectName: "refundButton"
            Layout.fillWidth: true
            visible: screen.detail.refundable
            fullWidth: true
            variant: LButton.Outlined
            color: OrderFacts.lossColour
            label: qsTr("Refund Order")
            iconName: "undo"
            pressAction: () => Router.pushNamed("refund", { id: screen.recordId })
        }
    }

    LDialog {
        id: statusDialog
        objectName: "statusDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 360, 360)
        title: qsTr("Change Status")

        contentItem: ColumnLayout {
            spacing: 4
            Repeater {
                model: screen.detail.targets
                LTile {
                    required property string modelData
                    objectName: "statusOption_" + modelData
                    Layout.fillWidth: true
                    Accessible.name: optionBadge.label
                    onClicked: {
                        statusDialog.close()
                        screen.detail.changeStatus(modelData)
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        LDocumentStatusBadge {
                            id: optionBadge
                            kind: "order"
                            size: LDocumentStatusBadge.Tiny
                            status: modelData
                        }
                        Label {
                            Layout.fillWidth: true
                            text: optionBadge.label
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }
        }
    }

    // A summary label at the start and its amount at the end.
    component SummaryRow: RowLayout {
        id: summaryRow

        property string label
        property string value
        property bool bold: false
        property color valueColour: ResponsiveContext.colors.onSurface

        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: summaryRow.label
            horizontalAlignment: Text.AlignLeft
            font.weight: summaryRow.bold ? Font.ExtraBold : Font.Normal
        }
        Label {
            objectName: "summaryValue"
            text: summaryRow.value
            color: summaryRow.valueColour
            font.weight: summaryRow.bold ? Font.ExtraBold : Font.DemiBold
        }
    }

    // A line's columns in the ratio 3 : 1 : 1 : 1: the product (with its tax and profit under
    // it), the quantity centred, the price and the total at the end.
    component LineRow: RowLayout {
        id: lineRow

        property string product
        property string taxText
        property string profitText
        property int profitSign: 0
        property string quantity
        property string price
        property string total
        property bool header: false

        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 2
            Label {
                objectName: "productCell"
                Layout.fillWidth: true
                text: lineRow.product
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: lineRow.header ? Font.Bold : Font.Medium
                font.pixelSize: lineRow.header ? ResponsiveContext.textTheme.bodySmall.size : ResponsiveContext.textTheme.bodyMedium.size
            }
            Label {
                objectName: "taxCell"
                Layout.fillWidth: true
                visible: lineRow.taxText !== ""
                text: qsTr("Tax", "an order line's tax") + ": " + lineRow.taxText
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            Label {
                objectName: "profitCell"
                Layout.fillWidth: true
                visible: lineRow.profitText !== ""
                text: qsTr("Profit") + ": " + lineRow.profitText
                horizontalAlignment: Text.AlignLeft
                color: lineRow.profitSign > 0 ? OrderFacts.profitColour : OrderFacts.lossColour
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        Label {
            objectName: "quantityCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: lineRow.quantity
            horizontalAlignment: Text.AlignHCenter
            font.weight: lineRow.header ? Font.Bold : Font.Normal
            font.pixelSize: lineRow.header ? ResponsiveContext.textTheme.bodySmall.size : ResponsiveContext.textTheme.bodyMedium.size
        }
        Label {
            objectName: "priceCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: lineRow.price
            horizontalAlignment: Text.AlignRight
            font.weight: lineRow.header ? Font.Bold : Font.Normal
            font.pixelSize: lineRow.header ? ResponsiveContext.textTheme.bodySmall.size : ResponsiveContext.textTheme.bodyMedium.size
        }
        Label {
            objectName: "totalCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: lineRow.total
            horizontalAlignment: Text.AlignRight
            font.weight: lineRow.header ? Font.Bold : Font.DemiBold
            font.pixelSize: lineRow.header ? ResponsiveContext.textTheme.bodySmall.size : ResponsiveContext.textTheme.bodyMedium.size
        }
    }
}
