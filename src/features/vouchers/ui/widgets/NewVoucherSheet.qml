import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The new-voucher sheet of the voucher list: quick receipt, quick payment and, after a
// divider, the journal entry, each with its tinted icon, title and subtitle. A choice closes
// the sheet and opens its screen.
LBottomSheet {
    id: sheet

    objectName: "newVoucherSheet"
    title: ResponsiveContext.l10n.newVoucher

    function choose(route) {
        close()
        Router.pushNamed(route)
    }

    Entry {
        objectName: "newQuickReceipt"
        tone: VoucherFacts.typeColour("RV")
        iconName: "callReceived"
        title: ResponsiveContext.l10n.quickReceipt
        subtitle: ResponsiveContext.l10n.quickReceiptDesc
        onClicked: sheet.choose("quick-receipt")
    }
    Entry {
        objectName: "newQuickPayment"
        tone: VoucherFacts.typeColour("PV")
        iconName: "callMade"
        title: ResponsiveContext.l10n.quickPayment
        subtitle: ResponsiveContext.l10n.quickPaymentDesc
        onClicked: sheet.choose("quick-payment")
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: ResponsiveContext.colors.outlineVariant
    }
    Entry {
        objectName: "newJournalEntry"
        tone: VoucherFacts.typeColour("JV")
        iconName: "swapHoriz"
        title: ResponsiveContext.l10n.journalEntry
        subtitle: ResponsiveContext.l10n.voucherItems
        onClicked: sheet.choose("journal-entry")
    }

    component Entry: LTile {
        id: entry

        property color tone
        property string iconName
        property string title
        property string subtitle

        Layout.fillWidth: true
        Accessible.name: title
        leftPadding: 8
        rightPadding: 8

        contentItem: RowLayout {
            spacing: 16

            LIconBox {
                iconName: entry.iconName
                tone: entry.tone
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: entry.title
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.subtitle
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
        }
    }
}
