import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One voucher: its status as the headline, its details, its lines with their totals, and
// the actions its status allows.
DocumentDetailPage {
    id: screen

    objectName: "voucherDetailScreen"

    readonly property var voucher: detail.document

    kind: "voucher"
    title: qsTr("Voucher Detail")
    notFoundTitle: qsTr("No vouchers found")
    linesShown: false
    actionsShown: false
    detail: VoucherDetail {
        documentId: screen.recordId
    }

    LDocumentStatusBadge {
        objectName: "headlineStatus"
        Layout.alignment: Qt.AlignHCenter
        kind: "voucher"
        size: LDocumentStatusBadge.Headline
        status: screen.voucher.status ?? ""
    }

    LCard {
        objectName: "voucherInfoCard"
        Layout.fillWidth: true
        title: qsTr("Voucher Detail")

        ColumnLayout {
            width: parent.width
            spacing: 12

            LInfoRow {
                objectName: "infoNumber"
                label: qsTr("Voucher #")
                value: screen.voucher.voucherNumber ?? ""
            }
            LInfoRow {
                objectName: "infoDate"
                iconName: "calendar"
                label: qsTr("Voucher Date")
                value: screen.voucher.voucherDate ? Formatters.date(screen.voucher.voucherDate) : ""
            }
            LInfoRow {
                label: qsTr("Voucher Type")
                VoucherTypeBadge {
                    objectName: "infoType"
                    type: screen.voucher.type ?? ""
                }
            }
            LInfoRow {
                label: qsTr("Voucher Status")
                LDocumentStatusBadge {
                    objectName: "infoStatus"
                    kind: "voucher"
                    status: screen.voucher.status ?? ""
                }
            }
            LInfoRow {
                objectName: "infoDescription"
                visible: (screen.voucher.description ?? "") !== ""
                label: qsTr("Description")
                value: screen.voucher.description ?? ""
            }
            LInfoRow {
                objectName: "infoTotal"
                label: qsTr("Total Amount")
                value: Formatters.amount(screen.voucher.totalAmount ?? 0)
            }
        }
    }

    LCard {
        objectName: "voucherItemsCard"
        Layout.fillWidth: true
        title: qsTr("Voucher Items") + " (" + screen.detail.lineCount + ")"

        ColumnLayout {
            width: parent.width
            spacing: 8

            TableRow {
                objectName: "itemsHeader"
                bold: true
                account: ResponsiveContext.l10n.accountName
                debit: ResponsiveContext.l10n.debit
                credit: ResponsiveContext.l10n.credit
            }
            Repeater {
                model: screen.detail.lines
                ColumnLayout {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "voucherLine_" + index
                    Layout.fillWidth: true
                    spacing: 4

                    Rectangle {
                        visible: line.index > 0
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    TableRow {
                        account: line.modelData.accountName
                        accountLines: 2
                        debit: line.modelData.debitText
                        credit: line.modelData.creditText
                        debitColour: debit === "-" ? faint : VoucherFacts.debitColour
                        creditColour: credit === "-" ? faint : VoucherFacts.creditColour
                        amountWeight: Font.DemiBold
                    }
                    Label {
                        objectName: "lineDescription"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: line.modelData.description
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        opacity: 0.45
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 2
                color: ResponsiveContext.colors.outline
            }
            TableRow {
                objectName: "itemsTotals"
                bold: true
                account: qsTr("Total")
                debit: screen.detail.totalDebitText
                credit: screen.detail.totalCreditText
                debitColour: screen.detail.totalsColour
                creditColour: screen.detail.totalsColour
            }
        }
    }

    DocumentActionButtons {
        objectName: "voucherActions"
        Layout.fillWidth: true
        detail: screen.detail
        context: screen
    }

    // The lines' three columns in the ratio 3 : 2 : 2, amounts aligned to the end.
    component TableRow: RowLayout {
        id: tableRow

        property string account
        property string debit
        property string credit
        property int accountLines: 1
        property bool bold: false
        property int amountWeight: bold ? Font.Bold : Font.Normal
        readonly property color faint: Qt.alpha(ResponsiveContext.colors.onSurface, 0.38)
        property color debitColour: ResponsiveContext.colors.onSurface
        property color creditColour: ResponsiveContext.colors.onSurface

        Layout.fillWidth: true
        spacing: 8

        Label {
            objectName: "accountCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: tableRow.account
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            maximumLineCount: tableRow.accountLines
            elide: Text.ElideRight
            font.weight: tableRow.bold ? Font.Bold : Font.Normal
        }
        Label {
            objectName: "debitCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: tableRow.debit
            horizontalAlignment: Text.AlignRight
            color: tableRow.debitColour
            font.weight: tableRow.amountWeight
        }
        Label {
            objectName: "creditCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: tableRow.credit
            horizontalAlignment: Text.AlignRight
            color: tableRow.creditColour
            font.weight: tableRow.amountWeight
        }
    }
}
