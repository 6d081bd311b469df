import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One voucher of the list (`voucher`, its row by member name): its type's icon in the type's
// colour, the number with the type, the date with the status, the description when it has
// one, and the total. A tap reports clicked().
LCard {
    id: card

    property var voucher: ({})
    readonly property string type: voucher.type ?? ""
    readonly property string description: voucher.description ?? ""

    signal clicked()

    objectName: "voucherCard_" + (voucher.id ?? "")
    Accessible.name: voucher.voucherNumber ?? ""
    tapAction: () => card.clicked()

    RowLayout {
        width: parent.width
        spacing: 12

        LIconBox {
            objectName: "typeIconBox"
            Layout.alignment: Qt.AlignTop
            iconName: VoucherFacts.typeIcon(card.type)
            tone: VoucherFacts.typeColour(card.type)
            icon.objectName: "typeIcon"
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "voucherNumber"
                    Layout.fillWidth: true
                    text: card.voucher.voucherNumber ?? ""
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "monospace"
                    font.weight: Font.Bold
                }
                VoucherTypeBadge {
                    objectName: "typeBadge"
                    type: card.type
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "voucherDate"
                    text: card.voucher.voucherDate ? Formatters.date(card.voucher.voucherDate) : ""
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
                LDocumentStatusBadge {
                    objectName: "statusBadge"
                    kind: "voucher"
                    status: card.voucher.status ?? ""
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RecordRefusal {
                objectName: "voucherRefused"
                Layout.fillWidth: true
                recordId: card.voucher.id ?? ""
            }
            Label {
                objectName: "voucherDescription"
                Layout.fillWidth: true
                visible: card.description !== ""
                text: card.description
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }

        Label {
            objectName: "voucherTotal"
            Layout.alignment: Qt.AlignVCenter
            text: Formatters.amount(card.voucher.totalAmount ?? 0)
            font.weight: Font.Bold
        }
    }
}
