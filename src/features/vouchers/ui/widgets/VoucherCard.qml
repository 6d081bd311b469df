import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One voucher of the list: its type's icon in the type's colour, the number with the type,
// the date with the status, the description when it has one, and the total. A tap reports
// clicked().
LCard {
    id: card

    property string voucherId
    property string voucherNumber
    property string type
    property string status
    property string description
    property real totalAmount
    property var voucherDate

    readonly property color tone: VoucherFacts.typeColour(type)

    signal clicked()

    objectName: "voucherCard_" + voucherId
    Accessible.name: voucherNumber
    tapAction: () => card.clicked()

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            objectName: "typeIconBox"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            radius: 10
            color: Qt.alpha(card.tone, 0.12)

            LIcon {
                objectName: "typeIcon"
                anchors.centerIn: parent
                name: VoucherFacts.typeIcon(card.type)
                size: 22
                color: card.tone
            }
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
                    text: card.voucherNumber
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
                    text: card.voucherDate ? Formatters.date(card.voucherDate) : ""
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
                LDocumentStatusBadge {
                    objectName: "statusBadge"
                    kind: "voucher"
                    status: card.status
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            RecordRefusal {
                objectName: "voucherRefused"
                Layout.fillWidth: true
                recordId: card.voucherId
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
            text: Formatters.amount(card.totalAmount)
            font.weight: Font.Bold
        }
    }
}
