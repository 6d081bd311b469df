import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One voucher: its status as the headline, its details, its lines with their totals, and
// the actions its status allows (VoucherDetail asks, runs them under the busy flag and tells
// the outcome). A deleted voucher leaves the screen.
Page {
    id: screen

    objectName: "voucherDetailScreen"

    property string recordId
    readonly property var voucher: detail.voucher

    title: qsTr("Voucher Detail")

    VoucherDetail {
        id: detail
        voucherId: screen.recordId
        onTold: (message, kind, tint) => snack.show(message, kind, undefined, tint)
        onDeleted: message => {
            SnackBarHost.announce(message, LSnackBar.Info)
            if (Router.canPop())
                Router.pop()
        }
    }

    header: LAppBar {
        title: qsTr("Voucher Detail")
    }

    LLoadingShimmer {
        objectName: "detailLoading"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        visible: detail.status === FutureState.Loading && !detail.found
        type: LLoadingShimmer.List
        itemCount: 6
    }

    LEmptyState {
        objectName: "detailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: detail.status === FutureState.Failed
        iconName: "error"
        title: qsTr("Error")
        subtitle: detail.errorText
        actionLabel: qsTr("Retry")
        action: () => detail.reload()
    }

    LEmptyState {
        objectName: "detailNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: detail.status === FutureState.Ready && !detail.found
        iconName: "receipt"
        title: qsTr("No vouchers found")
    }

    Flickable {
        anchors.fill: parent
        visible: detail.found
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            LDocumentStatusBadge {
                objectName: "headlineStatus"
                Layout.alignment: Qt.AlignHCenter
                kind: "voucher"
                size: LDocumentStatusBadge.Headline
                status: screen.voucher.status ?? ""
            }

            RefusedChangeBox {
                Layout.fillWidth: true
                recordId: screen.recordId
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
                title: qsTr("Voucher Items") + " (" + detail.lineCount + ")"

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
                        model: detail.lines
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
                        debit: detail.totalDebitText
                        credit: detail.totalCreditText
                        debitColour: detail.totalsColour
                        creditColour: detail.totalsColour
                    }
                }
            }

            VoucherActionButtons {
                objectName: "voucherActions"
                Layout.fillWidth: true
                allowed: detail.actions
                busy: detail.busy
                onApproveRequested: detail.approve(screen)
                onDeleteRequested: detail.remove(screen)
                onReverseRequested: detail.reverse(screen)
            }
        }
    }

    LSnackBar {
        id: snack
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
