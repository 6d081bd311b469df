import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One order of the list: its payment method's icon on its source's tint, the number with
// its status and source pills, the first product, the time and quantity, the amount and the
// profit. The three figures from the lines are read for the card while it is made
// (OrderCardFigures) and go with it. A tap reports clicked().
LCard {
    id: card

    property string orderId
    property string number
    property string status
    property real amount
    property var createdAt
    property string source
    property string paymentMethod

    readonly property color sourceTone: OrderFacts.sourceColour(source)
    readonly property var sourcePill: OrderFacts.sourceBadge(source, Theme.isDark)

    signal clicked()

    objectName: "orderCard_" + orderId
    Accessible.name: "#" + number + " " + statusBadge.label + " " + amountLabel.text
    tapAction: () => card.clicked()

    // Read once the whole card is made: a list makes the cards beyond its edge over several
    // frames, and a figure arriving between them would change what a layout shows before the
    // layout is complete, which Qt 6.4's layouts then never place.
    OrderCardFigures {
        id: figures
    }
    Component.onCompleted: figures.orderId = Qt.binding(() => card.orderId)

    RowLayout {
        width: parent.width
        spacing: 12

        LIconBox {
            Layout.alignment: Qt.AlignTop
            radius: 12
            tint: 0.08
            iconName: OrderFacts.paymentIcon(card.paymentMethod)
            tone: card.sourceTone
            icon.objectName: "paymentIcon"
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    objectName: "orderNumber"
                    text: "#" + card.number
                    font.weight: Font.Bold
                }
                LDocumentStatusBadge {
                    id: statusBadge
                    kind: "order"
                    size: LDocumentStatusBadge.Tiny
                    objectName: "orderStatus"
                    status: card.status
                }
                Label {
                    objectName: "sourceBadge"
                    visible: text !== ""
                    text: card.sourcePill.label
                    color: card.sourcePill.foreground
                    font.pixelSize: 9
                    font.weight: Font.Bold
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 1
                    bottomPadding: 1
                    background: Rectangle {
                        radius: height / 2
                        color: card.sourcePill.background
                    }
                }
                Item { Layout.fillWidth: true }
            }
            RecordRefusal {
                objectName: "orderRefused"
                Layout.fillWidth: true
                recordId: card.orderId
            }
            Label {
                objectName: "firstProduct"
                Layout.fillWidth: true
                visible: text !== ""
                text: DisplayName.of(figures.productName, figures.productNameAr, ResponsiveContext.isRtl)
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                LIcon {
                    name: "schedule"
                    size: 14
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    objectName: "orderTime"
                    text: card.createdAt ? Formatters.dateTime(card.createdAt) : ""
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
                Label {
                    objectName: "itemCount"
                    Layout.fillWidth: true
                    visible: figures.itemCount > 0
                    text: ResponsiveContext.l10n.items(figures.itemCount)
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Label {
                id: amountLabel
                objectName: "orderAmount"
                Layout.alignment: Qt.AlignRight
                text: Formatters.amount(card.amount)
                font.weight: Font.Bold
            }
            RowLayout {
                objectName: "orderProfit"
                Layout.alignment: Qt.AlignRight
                visible: figures.profitSign !== 0
                spacing: 2
                readonly property color tone: figures.profitSign > 0 ? OrderFacts.profitColour : OrderFacts.lossColour
                LIcon {
                    name: figures.profitSign > 0 ? "trendingUp" : "trendingDown"
                    size: 14
                    color: parent.tone
                }
                Label {
                    objectName: "profitText"
                    text: figures.profitText
                    color: parent.tone
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
