import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One purchase order of the list: its status's icon box, the number with its badge, the
// supplier's name (its id while the name is read or when the supplier is not stored), the
// date, the total and a change the server refused. A tap reports clicked().
LCard {
    id: card

    property string orderId
    property var order: ({})

    readonly property color tone: DocumentStatuses.colour("purchase_order", order.status ?? "")

    signal clicked()

    objectName: "poCard_" + orderId
    Accessible.name: (order.poNumber ?? "") + " " + supplier.name
    tapAction: () => card.clicked()

    RecordName {
        id: supplier
        table: "contacts"
        recordId: card.order.supplierId ?? ""
    }

    RowLayout {
        width: parent.width
        spacing: 12

        LIconBox {
            Layout.alignment: Qt.AlignTop
            radius: 12
            tint: 0.15
            iconName: "longReceipt"
            tone: card.tone
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "poNumber"
                    Layout.fillWidth: true
                    text: card.order.poNumber ?? ""
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.family: "monospace"
                    font.weight: Font.Bold
                }
                LDocumentStatusBadge {
                    objectName: "poStatus"
                    kind: "purchase_order"
                    status: card.order.status ?? ""
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                LIcon {
                    name: "building"
                    size: 14
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    objectName: "poSupplier"
                    Layout.fillWidth: true
                    text: supplier.name
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            Label {
                objectName: "poDate"
                Layout.fillWidth: true
                text: card.order.date ? Formatters.date(card.order.date) : ""
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            // A change the server refused for good (a deletion: the order came back); the
            // detail settles it.
            RecordRefusal {
                objectName: "poRefused"
                Layout.fillWidth: true
                recordId: card.orderId
            }
        }

        Label {
            objectName: "poTotal"
            Layout.alignment: Qt.AlignTop
            text: Formatters.amount(card.order.totalAmount ?? 0)
            font.weight: Font.Bold
        }
    }
}
