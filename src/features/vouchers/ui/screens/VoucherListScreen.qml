import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The vouchers of the device, newest first, page by page: a search on the number in the
// title bar, type and status chips, and the ways to a voucher's detail and to the three
// entry screens. The list follows the vouchers table; the filters are shared for the run,
// the search starts closed and empty each time the screen opens.
Page {
    id: screen

    objectName: "voucherListScreen"

    readonly property VoucherListModel vouchers: VoucherListState.vouchers

    title: qsTr("Voucher List")
    Component.onCompleted: VoucherListState.search = ""

    header: LSearchAppBar {
        title: qsTr("Voucher List")
        scrolledUnder: !pane.list.atYBeginning
        searchName: "voucherSearch"
        hint: qsTr("Search", "voucher number")
        search: VoucherListState.search
        onSearched: text => VoucherListState.search = text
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
                objectName: "voucherTypeChips"
                Layout.topMargin: 12 // clear of the title bar: this list has no search field above
                namePrefix: "typeChip_"
                chips: VoucherFacts.typeChips(ResponsiveContext.l10n)
                selectedValue: VoucherListState.typeFilter
                onChosen: value => VoucherListState.typeFilter = value
            },
            LChipRow {
                objectName: "voucherStatusChips"
                chips: DocumentStatuses.chips("voucher", ResponsiveContext.l10n)
                selectedValue: VoucherListState.statusFilter
                onChosen: value => VoucherListState.statusFilter = value
            }
        ]

        error.objectName: "vouchersError"
        error.title: qsTr("Error")
        error.subtitle: screen.vouchers.errorText
        empty.objectName: "vouchersEmpty"
        empty.iconName: "receipt"
        empty.title: qsTr("No vouchers found")

        list.objectName: "voucherList"
        list.model: screen.vouchers
        list.spacing: 10
        list.cacheBuffer: 600
        list.delegate: VoucherCard {
            required property var model

            width: ListView.view.width
            voucher: model
            onClicked: Router.pushNamed("voucher-detail", { id: model.id })
        }
        list.footer: Item {
            width: pane.list.width
            // Room for the floating add button under the last card.
            height: (screen.vouchers.loadingMore ? 56 : 0) + 88

            BusyIndicator {
                objectName: "loadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                height: 40
                visible: screen.vouchers.loadingMore
                running: visible
            }
        }
    }

    LFloatingButton {
        objectName: "addVoucherButton"
        label: ResponsiveContext.l10n.newVoucher
        onClicked: newVoucherSheet.open()
    }

    NewVoucherSheet {
        id: newVoucherSheet
    }
}
