import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One of a contact's orders: its short number and time at the start, its amount and status
// at the end; a tap opens the order.
LCard {
    id: card

    property string orderId
    property string shortId
    property var createdAt
    property real orderAmount
    property string orderStatus

    objectName: "orderCard_" + orderId
    Accessible.name: orderNumber.text

    RowLayout {
        // The card's body has its own margins; its children take its width.
        width: parent.width
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                id: orderNumber
                objectName: "orderNumber"
                Layout.fillWidth: true
                text: qsTr("Order #") + card.shortId
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
            }
            Label {
                Layout.fillWidth: true
                text: card.createdAt ? Formatters.dateTime(card.createdAt) : ""
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
        ColumnLayout {
            spacing: 4
            Label {
                objectName: "orderAmount"
                Layout.alignment: Qt.AlignRight
                text: Formatters.amount(card.orderAmount)
                font.weight: Font.DemiBold
            }
            LDocumentStatusBadge {
                objectName: "orderStatus"
                kind: "order"
                size: LDocumentStatusBadge.Tiny
                Layout.alignment: Qt.AlignRight
                status: card.orderStatus
            }
        }
    }
}
