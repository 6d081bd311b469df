import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The booked purchase invoices: the vouchers of invoices, newest first, narrowed by the status
// chips (reversed ones show under All); a card opens the voucher's detail, the add button
// and the empty state's button the purchase order picker.
Page {
    id: screen

    objectName: "purchaseInvoiceListScreen"

    readonly property VoucherListModel vouchers: invoices.vouchers

    function pickOrder() {
        const sheet = pickerSheet.createObject(screen)
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    title: qsTr("Purchase Invoices")

    PaymentVoucherList {
        id: invoices
        invoices: true
    }

    header: LAppBar {
        title: screen.title
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        gap: 10
        listPadding: ResponsiveContext.contentPadding
        loading: screen.vouchers.loading
        loadingShown: screen.vouchers.loadingShown
        errorText: screen.vouchers.errorText
        onRetryRequested: screen.vouchers.retry()
        refreshing: screen.vouchers.loading
        onRefreshRequested: screen.vouchers.reload()
        onNearEnd: screen.vouchers.loadMore()
        onNearStart: screen.vouchers.loadEarlier()

        chips: [
            LChipRow {
                objectName: "invoiceStatusChips"
                Layout.topMargin: 12
                namePrefix: "invoiceChip_"
                chips: DocumentStatuses.chips("purchase_invoice", ResponsiveContext.l10n)
                // The invoice's chips all take the theme's colour.
                tone: ResponsiveContext.colors.primary
                selectedValue: invoices.status
                onChosen: value => invoices.status = value
            }
        ]

        error.objectName: "invoicesError"
        error.title: qsTr("Error")
        error.subtitle: screen.vouchers.errorText
        // The empty state below has two buttons.
        empty.visible: false

        list.objectName: "invoiceList"
        list.model: screen.vouchers
        list.spacing: 10
        list.delegate: LCard {
            id: card

            required property var model

            objectName: "invoiceCard_" + model.id
            width: ListView.view.width
            Accessible.name: model.voucherNumber
            tapAction: () => Router.pushNamed("voucher-detail", { id: card.model.id })

            RowLayout {
                width: parent.width
                spacing: 12

                LIconBox {
                    iconName: "receipt"
                    tone: "#3B82F6"
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            objectName: "invoiceNumber"
                            Layout.fillWidth: true
                            text: card.model.voucherNumber
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                        }
                        LDocumentStatusBadge {
                            objectName: "invoicePill"
                            kind: "purchase_invoice"
                            status: card.model.status
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            objectName: "invoiceDate"
                            Layout.fillWidth: true
                            text: PurchaseLedgerFacts.invoiceDateText(card.model.voucherDate)
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: Theme.textTheme.bodySmall.size
                            color: Theme.colors.onSurfaceVariant
                        }
                        Label {
                            objectName: "invoiceTotal"
                            text: PurchaseLedgerFacts.invoiceAmountText(card.model.totalAmount)
                            font.weight: Font.Bold
                        }
                    }
                    // The invoice the server refused (another device invoiced its order first),
                    // settled here: withdrawn, it goes with what follows it.
                    RecordRefusal {
                        objectName: "invoiceRefused"
                        Layout.fillWidth: true
                        recordId: card.model.id
                        settles: true
                    }
                }
                LIcon {
                    name: "chevronEnd"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }
    }

    // Nothing under the chosen chip: what an invoice is, and the ways to a new one and to the
    // purchase orders.
    ColumnLayout {
        objectName: "invoicesEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: !screen.vouchers.loading && screen.vouchers.count === 0 && screen.vouchers.errorText === ""
        spacing: 12

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "receipt"
            size: 56
            color: Theme.colors.onSurfaceVariant
        }
        Label {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            text: qsTr("No data available")
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.textTheme.titleMedium.size
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            text: ResponsiveContext.l10n.purchaseInvoiceDesc
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.colors.onSurfaceVariant
        }
        LButton {
            objectName: "emptyCreateInvoice"
            Layout.fillWidth: true
            fullWidth: true
            label: ResponsiveContext.l10n.createInvoice
            iconName: "add"
            pressAction: () => screen.pickOrder()
        }
        LButton {
            objectName: "emptyPurchaseOrders"
            Layout.fillWidth: true
            fullWidth: true
            variant: LButton.Outlined
            label: qsTr("Purchase Orders")
            iconName: "cart"
            pressAction: () => Router.pushNamed("purchase-orders")
        }
    }

    LFloatingButton {
        objectName: "addInvoiceButton"
        label: ResponsiveContext.l10n.createInvoice
        onClicked: screen.pickOrder()
    }

    Component {
        id: pickerSheet
        PoPickerSheet {}
    }
}
