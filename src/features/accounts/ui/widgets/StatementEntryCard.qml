import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One statement line: date, voucher number and type badge at the start; the description in
// the middle; the debit (green) and credit (error colour) when above 0 and the running
// balance at the end.
Item {
    id: card

    // One line of a statement: date, voucherNumber, description, debit, credit, balance,
    // voucherType.
    property var entry: ({})

    readonly property var badge: LedgerFacts.voucherTypeBadge(entry.voucherType ?? "")
    readonly property string dateText: entry.date ? Formatters.date(entry.date) : ""

    implicitHeight: row.implicitHeight + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: (entry.voucherNumber ?? "") + " " + dateText

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: ResponsiveContext.contentPadding
        anchors.rightMargin: ResponsiveContext.contentPadding
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 12

        ColumnLayout {
            Layout.preferredWidth: 100
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Label {
                objectName: "entryDate"
                Layout.fillWidth: true
                text: card.dateText
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            Label {
                objectName: "entryNumber"
                Layout.fillWidth: true
                text: card.entry.voucherNumber ?? ""
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.DemiBold
            }
            Rectangle {
                objectName: "entryTypeBadge"
                implicitWidth: typeLabel.implicitWidth + 10
                implicitHeight: typeLabel.implicitHeight + 4
                radius: 4
                color: card.badge.background
                Label {
                    id: typeLabel
                    objectName: "entryType"
                    anchors.centerIn: parent
                    text: card.badge.label
                    color: card.badge.foreground
                    font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
                    font.weight: Font.Bold
                }
            }
        }

        Label {
            objectName: "entryDescription"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: (card.entry.description ?? "") === "" ? "—" : card.entry.description
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }

        ColumnLayout {
            Layout.preferredWidth: 110
            Layout.alignment: Qt.AlignTop
            spacing: 2

            Label {
                objectName: "entryDebit"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.entry.debitText ?? ""
                horizontalAlignment: Text.AlignRight
                color: "#388E3C"
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "entryCredit"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.entry.creditText ?? ""
                horizontalAlignment: Text.AlignRight
                color: ResponsiveContext.colors.error
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "entryBalance"
                Layout.fillWidth: true
                text: qsTr("Balance") + ": " + (card.entry.balanceText ?? "")
                horizontalAlignment: Text.AlignRight
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
    }
}
