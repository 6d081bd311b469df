import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's orders, newest first, page by page, under the day's figures: a search on the
// number and products, status chips and a date range, all kept for the run (OrderListState),
// and one card per order leading to its detail. A swipe from the end side toward the start,
// or the arrow key that way, starts a sales return with the order's lines, for a user who may
// make returns; the card always springs back.
Page {
    id: screen

    objectName: "orderListScreen"

    readonly property OrderListModel orders: OrderListState.orders

    title: qsTr("Orders")

    // The search field starts closed each time, the search text kept.
    header: LSearchAppBar {
        title: qsTr("Orders")
        scrolledUnder: !pane.list.atYBeginning
        searchName: "orderSearch"
        hint: qsTr("Search", "orders")
        search: OrderListState.search
        onSearched: text => OrderListState.search = text

        LIconButton {
            objectName: "orderDateFilter"
            iconName: "calendar"
            label: qsTr("Filter by Date")
            onClicked: startPicker.made().openAt(OrderListState.hasRange ? OrderListState.startDate : OrderListState.today)
        }
    }

    TodayOrderStatsState {
        id: stats
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        gap: 10
        listPadding: ResponsiveContext.contentPadding
        loading: screen.orders.loading
        loadingShown: screen.orders.loadingShown
        errorText: screen.orders.errorText
        onRetryRequested: screen.orders.retry()
        // The list follows the table: a pull reads it and the day's figures again, and ends.
        onRefreshRequested: {
            screen.orders.reload()
            stats.reload()
        }
        onNearEnd: screen.orders.loadMore()
        onNearStart: screen.orders.loadEarlier()

        chips: [
            Item {
                objectName: "statsBanner"
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.leftMargin: ResponsiveContext.contentPadding
                Layout.rightMargin: ResponsiveContext.contentPadding
                implicitHeight: stats.status === FutureState.Loading ? 90 : banner.implicitHeight

                LLoadingShimmer {
                    objectName: "statsLoading"
                    anchors.fill: parent
                    visible: stats.status === FutureState.Loading
                    type: LLoadingShimmer.Card
                    itemCount: 1
                    shapeHeight: 90
                }
                LCard {
                    id: banner
                    width: parent.width
                    visible: stats.status !== FutureState.Loading

                    RowLayout {
                        width: parent.width
                        spacing: 0
                        StatItem {
                            objectName: "statCount"
                            iconName: "shoppingBag"
                            tone: ResponsiveContext.colors.primary
                            value: stats.countText
                            label: qsTr("Order Count")
                        }
                        Rectangle {
                            Layout.fillHeight: true
                            implicitWidth: 1
                            color: ResponsiveContext.colors.outlineVariant
                        }
                        StatItem {
                            objectName: "statRevenue"
                            iconName: "trendingUp"
                            tone: OrderFacts.profitColour
                            value: stats.revenueText
                            label: qsTr("Total Revenue")
                        }
                        Rectangle {
                            Layout.fillHeight: true
                            implicitWidth: 1
                            color: ResponsiveContext.colors.outlineVariant
                        }
                        StatItem {
                            objectName: "statAverage"
                            iconName: "chart"
                            tone: "#8B5CF6"
                            value: stats.averageText
                            label: qsTr("Average Order")
                        }
                    }
                }
            },
            LChipRow {
                objectName: "orderStatusChips"
                chips: DocumentStatuses.chips("order", ResponsiveContext.l10n)
                selectedValue: OrderListState.status
                onChosen: value => OrderListState.status = value
            },
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: ResponsiveContext.contentPadding
                Layout.rightMargin: ResponsiveContext.contentPadding
                visible: OrderListState.hasRange

                LChip {
                    objectName: "dateRangeChip"
                    checkable: false
                    removable: true
                    text: OrderListState.rangeText
                    onRemoved: OrderListState.clearRange()
                }
                Item { Layout.fillWidth: true }
            }
        ]

        error.objectName: "ordersError"
        error.title: qsTr("Error")
        error.subtitle: screen.orders.errorText
        empty.objectName: "ordersEmpty"
        empty.iconName: "receipt"
        empty.title: qsTr("No orders found")

        list.objectName: "orderList"
        list.model: screen.orders
        list.spacing: 8
        list.cacheBuffer: 600
        list.delegate: ReturnSwipeRow {
            required property var model

            width: ListView.view.width
            orderId: model.orderId
            card.orderId: model.orderId
            card.number: model.number
            card.status: model.status
            card.amount: model.amount
            card.createdAt: model.createdAt
            card.source: model.source
            card.paymentMethod: model.paymentMethod
        }
    }

    LLazyPopup {
        id: startPicker
        sourceComponent: LDatePickerDialog {
            objectName: "rangeStartPicker"
            firstDate: new Date(2020, 0, 1)
            lastDate: OrderListState.today
            onPicked: date => {
                const end = endPicker.made()
                end.firstDate = date
                end.openAt(OrderListState.hasRange && OrderListState.endDate >= date ? OrderListState.endDate : date)
            }
        }
    }
    LLazyPopup {
        id: endPicker
        sourceComponent: LDatePickerDialog {
            id: endDialog
            objectName: "rangeEndPicker"
            firstDate: new Date(2020, 0, 1)
            lastDate: OrderListState.today
            onPicked: date => OrderListState.setRange(endDialog.firstDate, date)
        }
    }

    // One figure of the banner: its icon, the value in bold and its label.
    component StatItem: ColumnLayout {
        id: item

        property string iconName
        property color tone
        property string value
        property string label

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: item.iconName
            size: 22
            color: item.tone
        }
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            text: item.value
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.weight: Font.Bold
        }
        Label {
            Layout.fillWidth: true
            text: item.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: ResponsiveContext.colors.onSurfaceVariant
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
    }

    // An order's card that a swipe from the end side toward the start (mirrored in Arabic)
    // offers as a sales return, asked first; the card always springs back. Offered only to a
    // user who may make returns. The card opens the order (tap, Enter or Space); on the card
    // the arrow key toward the start does what the swipe does.
    component ReturnSwipeRow: Item {
        id: row

        property string orderId
        readonly property alias card: orderCard
        readonly property bool offered: OrderListState.returnsOffered
        readonly property bool mirrored: LayoutMirroring.enabled
        // The card follows the finger toward the start only: x runs from 0 to -width, or
        // to +width where the layout is mirrored.
        readonly property real pulled: Math.abs(orderCard.x)

        function askReturn() {
            OrderListState.startReturn(row.orderId, row)
        }

        objectName: "orderRow_" + orderId
        implicitHeight: orderCard.implicitHeight

        Rectangle {
            objectName: "returnArea"
            // Anchors mirror in Arabic, where the area is on the left.
            anchors.right: parent.right
            width: row.pulled
            height: parent.height
            visible: row.pulled > 0
            radius: 12
            clip: true
            color: OrderFacts.returnColour

            RowLayout {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                LIcon {
                    name: "assignmentReturn"
                    size: 20
                    color: "white"
                }
                Label {
                    text: qsTr("Sales Returns")
                    color: "white"
                    font.weight: Font.Bold
                }
            }
        }

        OrderCard {
            id: orderCard
            width: row.width
            onClicked: Router.pushNamed("order-details", { id: row.orderId })
            Keys.onLeftPressed: if (row.offered && !row.mirrored) row.askReturn()
            Keys.onRightPressed: if (row.offered && row.mirrored) row.askReturn()

            DragHandler {
                id: swipe
                objectName: "returnSwipe"
                enabled: row.offered
                target: orderCard
                yAxis.enabled: false
                xAxis.minimum: row.mirrored ? 0 : -row.width
                xAxis.maximum: row.mirrored ? row.width : 0
                onActiveChanged: {
                    if (active)
                        return
                    const passed = row.pulled > row.width * 0.4
                    springBack.restart()
                    if (passed)
                        row.askReturn()
                }
            }
            NumberAnimation {
                id: springBack
                target: orderCard
                property: "x"
                to: 0
                duration: 200
                easing.type: Easing.OutCubic
            }
        }
    }
}
