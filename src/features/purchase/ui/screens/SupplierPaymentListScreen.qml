import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The payments of the device (payment vouchers that are neither an invoice nor a reversal),
// newest first, following the vouchers table. A card opens the voucher's detail; the button
// opens a new payment.
Page {
    id: screen

    objectName: "supplierPaymentListScreen"

    readonly property VoucherListModel vouchers: payments.vouchers

    title: qsTr("Supplier Payments")

    PaymentVoucherList {
        id: payments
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

        error.objectName: "paymentsError"
        error.title: qsTr("Error")
        error.subtitle: screen.vouchers.errorText
        empty.objectName: "paymentsEmpty"
        empty.iconName: "money"
        empty.title: qsTr("No payments found")

        list.objectName: "paymentList"
        list.topMargin: 12
        list.model: screen.vouchers
        list.spacing: 10
        list.delegate: LCard {
            id: card

            required property var model
            // The tile takes the voucher's own colour, the badge the payment's.
            readonly property color colour: DocumentStatuses.colour("voucher", model.status)

            objectName: "paymentCard_" + model.id
            width: ListView.view.width
            Accessible.name: model.voucherNumber
            tapAction: () => Router.pushNamed("voucher-detail", { id: card.model.id })

            RowLayout {
                width: parent.width
                spacing: 12

                LIconBox {
                    objectName: "paymentIconBox"
                    Layout.alignment: Qt.AlignTop
                    iconName: "money"
                    tone: card.colour
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            objectName: "paymentNumber"
                            Layout.fillWidth: true
                            text: card.model.voucherNumber
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: "monospace"
                            font.weight: Font.Bold
                        }
                        LDocumentStatusBadge {
                            objectName: "paymentStatus"
                            kind: "supplier_payment"
                            status: card.model.status
                        }
                    }
                    Label {
                        objectName: "paymentDescription"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: card.model.description ?? ""
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.colors.onSurfaceVariant
                    }
                    Label {
                        objectName: "paymentDate"
                        Layout.fillWidth: true
                        text: Formatters.date(card.model.voucherDate)
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: Theme.textTheme.bodySmall.size
                        color: Theme.colors.onSurfaceVariant
                    }
                }
                Label {
                    objectName: "paymentTotal"
                    text: Formatters.amount(card.model.totalAmount)
                    font.weight: Font.Bold
                    color: VoucherFacts.creditColour
                }
            }
        }
    }

    LFloatingButton {
        objectName: "newPaymentButton"
        label: qsTr("New Payment")
        extended: true
        onClicked: Router.pushNamed("supplier-payment")
    }
}
