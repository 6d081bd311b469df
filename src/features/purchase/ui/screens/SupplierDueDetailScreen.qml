import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One supplier's dues: what the shop owes it now, then every accounts-payable line of its
// approved vouchers, newest first, each with what was owed after it. Read when the screen
// opens and again on a pull; a row opens its voucher, the button a new payment.
Page {
    id: screen

    objectName: "supplierDueDetailScreen"

    // The supplier's contact id; the title is its name when the opener gave one.
    property string recordId

    title: qsTr("Supplier Dues Report")

    SupplierBalanceState {
        id: balance
        supplierId: screen.recordId
    }
    RecordName {
        id: supplierName
        table: "contacts"
        recordId: screen.recordId
    }
    SupplierTransactionsState {
        id: transactions
        supplierId: screen.recordId
    }

    header: LAppBar {
        title: screen.title
    }

    LListPane {
        id: pane
        objectName: "transactionsPane"
        anchors.fill: parent
        searchable: false
        gap: 10
        listPadding: ResponsiveContext.contentPadding
        loading: transactions.status === FutureState.Loading
        errorText: transactions.status === FutureState.Failed ? qsTr("Error") : ""
        onRetryRequested: transactions.reload()
        refreshing: transactions.refreshing || balance.refreshing
        onRefreshRequested: {
            transactions.reload()
            balance.reload()
        }

        chips: [
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.leftMargin: ResponsiveContext.contentPadding
                Layout.rightMargin: ResponsiveContext.contentPadding
                spacing: 12

                Rectangle {
                    id: balanceHeader
                    objectName: "balanceHeader"
                    readonly property color tone: balance.due ? "#EF4444" : "#22C55E"
                    Layout.fillWidth: true
                    visible: balance.status !== FutureState.Failed
                    implicitHeight: 72
                    radius: 12
                    color: balance.status === FutureState.Ready ? Qt.alpha(tone, 0.08) : Qt.alpha(Theme.colors.onSurface, 0.04)
                    border.color: balance.status === FutureState.Ready ? Qt.alpha(tone, 0.3) : "transparent"

                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: balance.status === FutureState.Loading
                        running: visible
                    }
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 16
                        visible: balance.status === FutureState.Ready
                        spacing: 12
                        LIcon {
                            name: "money"
                            size: 28
                            color: balanceHeader.tone
                        }
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.outstandingBalance
                            horizontalAlignment: Text.AlignLeft
                            font.weight: Font.DemiBold
                        }
                        ColumnLayout {
                            spacing: 2
                            Label {
                                objectName: "headerBalance"
                                Layout.alignment: Qt.AlignRight
                                text: balance.balanceText
                                font.pixelSize: Theme.textTheme.titleLarge.size
                                font.weight: Font.Bold
                                color: balanceHeader.tone
                            }
                            Label {
                                objectName: "headerTag"
                                Layout.alignment: Qt.AlignRight
                                text: balance.due ? ResponsiveContext.l10n.owes : ResponsiveContext.l10n.settled
                                font.pixelSize: 11
                                color: balanceHeader.tone
                            }
                        }
                    }
                }

                TransactionColumns {
                    objectName: "transactionsHeader"
                    header: true
                    first: ResponsiveContext.l10n.voucherDate
                    debit: ResponsiveContext.l10n.debit
                    credit: ResponsiveContext.l10n.credit
                    balanceText: qsTr("Balance")
                }
            }
        ]

        error.objectName: "transactionsError"
        empty.objectName: "transactionsEmpty"
        empty.iconName: "list"
        empty.title: qsTr("No transactions found")

        list.objectName: "transactionList"
        list.model: transactions.rows
        list.spacing: 0
        list.delegate: AbstractButton {
            id: row

            required property var modelData
            required property int index

            objectName: "transaction_" + index
            width: ListView.view.width
            implicitHeight: columns.implicitHeight + 20
            Accessible.name: modelData.number
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            // The balance brought forward has no voucher to open.
            enabled: row.modelData.opensVoucher
            onClicked: Router.pushNamed("voucher-detail", { id: row.modelData.voucherId })

            background: Rectangle {
                color: row.visualFocus || row.hovered ? Qt.alpha(Theme.colors.primary, 0.06) : "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.colors.outlineVariant
                }
            }
            contentItem: TransactionColumns {
                id: columns
                type: row.modelData.type
                typeColour: row.modelData.typeColour
                first: row.modelData.number
                dateText: row.modelData.dateText
                debit: row.modelData.debitText
                credit: row.modelData.creditText
                debitColour: row.modelData.debitShown ? "#22C55E" : Qt.alpha(Theme.colors.onSurface, 0.35)
                creditColour: row.modelData.creditShown ? "#EF4444" : Qt.alpha(Theme.colors.onSurface, 0.35)
                balanceText: row.modelData.balanceText
                balanceColour: row.modelData.balanceColour
            }
        }
    }

    LFloatingButton {
        objectName: "newPaymentButton"
        label: qsTr("New Payment")
        extended: true
        // The payment opens with this supplier chosen.
        onClicked: Router.pushNamed("supplier-payment", {}, {
            contact: screen.recordId,
            contact_name: supplierName.name
        })
    }

    // The four columns 3 : 2 : 2 : 2: the voucher (its type tag, number and date) at the
    // start, then debit, credit and the running balance at the end.
    component TransactionColumns: RowLayout {
        id: cols

        property bool header: false
        property string type
        property color typeColour
        property string first
        property string dateText
        property string debit
        property string credit
        property string balanceText
        property color debitColour: Theme.colors.onSurface
        property color creditColour: Theme.colors.onSurface
        property color balanceColour: Theme.colors.onSurface

        Layout.fillWidth: true
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 2
            RowLayout {
                spacing: 6
                Label {
                    objectName: "typeTag"
                    visible: !cols.header
                    text: cols.type
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    color: cols.typeColour
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 1
                    bottomPadding: 1
                    background: Rectangle {
                        radius: 4
                        color: Qt.alpha(cols.typeColour, 0.15)
                    }
                }
                Label {
                    objectName: "firstCell"
                    Layout.fillWidth: true
                    text: cols.first
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: cols.header ? Theme.fontFamily : "monospace"
                    font.weight: cols.header ? Font.Bold : Font.Normal
                    opacity: cols.header ? 0.7 : 1
                }
            }
            Label {
                objectName: "dateCell"
                visible: !cols.header
                Layout.fillWidth: true
                text: cols.dateText
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: Theme.textTheme.bodySmall.size
                color: Theme.colors.onSurfaceVariant
            }
        }
        Label {
            objectName: "debitCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: cols.debit
            horizontalAlignment: Text.AlignRight
            color: cols.header ? Theme.colors.onSurface : cols.debitColour
            font.weight: cols.header ? Font.Bold : Font.DemiBold
            opacity: cols.header ? 0.7 : 1
        }
        Label {
            objectName: "creditCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: cols.credit
            horizontalAlignment: Text.AlignRight
            color: cols.header ? Theme.colors.onSurface : cols.creditColour
            font.weight: cols.header ? Font.Bold : Font.DemiBold
            opacity: cols.header ? 0.7 : 1
        }
        Label {
            objectName: "balanceCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: cols.balanceText
            horizontalAlignment: Text.AlignRight
            color: cols.header ? Theme.colors.onSurface : cols.balanceColour
            font.weight: Font.Bold
            opacity: cols.header ? 0.7 : 1
        }
    }
}
