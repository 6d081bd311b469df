import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One return of a list: the returns icon on its status colour, the number with its badge,
// the party's name when it is stored, the date, and the amount at the end. A tap reports
// clicked().
LCard {
    id: card

    property string returnId
    property var returnRow: ({})
    // The server's message on its change refused for good; empty when none.
    property string refusal

    // The return's kind ("sales_return").
    property string kind
    readonly property color tone: DocumentStatuses.colour(kind, returnRow.status ?? "")

    signal clicked()

    objectName: "returnCard_" + returnId
    Accessible.name: (returnRow.returnNumber ?? "") + " " + party.storedName
    tapAction: () => card.clicked()

    RecordName {
        id: party
        table: "contacts"
        recordId: card.returnRow.contactId ?? ""
    }

    RowLayout {
        width: parent.width
        spacing: 14

        LIconBox {
            objectName: "returnTile"
            Layout.alignment: Qt.AlignTop
            radius: 12
            tint: 0.15
            iconName: "assignmentReturn"
            tone: card.tone
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "returnNumber"
                    Layout.fillWidth: true
                    text: card.returnRow.returnNumber ?? ""
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.family: "monospace"
                    font.weight: Font.Bold
                }
                LDocumentStatusBadge {
                    objectName: "returnStatus"
                    kind: card.kind
                    status: card.returnRow.status ?? ""
                }
            }
            RowLayout {
                objectName: "returnParty"
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: party.storedName !== ""
                spacing: 4
                LIcon {
                    name: "person"
                    size: 14
                    color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.45)
                }
                Label {
                    objectName: "returnPartyName"
                    Layout.fillWidth: true
                    text: party.storedName
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.55)
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            DocumentRefusal {
                objectName: "returnRefused"
                Layout.fillWidth: true
                message: card.refusal
            }
            Label {
                objectName: "returnDate"
                Layout.fillWidth: true
                text: card.returnRow.returnDate ? Formatters.date(card.returnRow.returnDate) : ""
                horizontalAlignment: Text.AlignLeft
                color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.45)
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }

        Label {
            objectName: "returnAmount"
            Layout.alignment: Qt.AlignTop
            text: Formatters.amount(card.returnRow.totalAmount ?? 0)
            font.weight: Font.Bold
        }
    }
}
