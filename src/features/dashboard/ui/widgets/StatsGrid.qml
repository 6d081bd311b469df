import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Today's figures in four cards, two a row on a phone and four on a tablet; shimmering
// tiles until the first figures arrive, zeros when they could not be computed.
Flow {
    id: grid

    objectName: "statsGrid"

    readonly property int columns: ResponsiveContext.isTablet ? 4 : 2
    readonly property real cardWidth: (width - (columns - 1) * spacing) / columns
    readonly property var stats: Dashboard.stats
    readonly property bool loading: !Dashboard.statsWithTrend.hasValue
                                    && Dashboard.statsWithTrend.status === FutureState.Loading

    spacing: 12

    Repeater {
        model: grid.loading ? 4 : 0
        LLoadingShimmer {
            width: grid.cardWidth
            type: LLoadingShimmer.Card
            shapeHeight: 100
        }
    }

    StatCard {
        objectName: "statTodaySales"
        visible: !grid.loading
        width: grid.cardWidth
        title: qsTr("Today's Sales")
        iconName: "money"
        accent: "#22C55E"
        value: grid.stats.todaySalesText
        badge: grid.stats.revenueBadge
        series: grid.stats.revenueTrend
        sparklineShown: grid.stats.revenueSparkline
        tapAction: () => Router.go("/orders")
    }
    StatCard {
        objectName: "statTodayOrders"
        visible: !grid.loading
        width: grid.cardWidth
        title: qsTr("Today's Orders")
        iconName: "longReceipt"
        accent: "#3B82F6"
        value: grid.stats.todayOrders
        badge: grid.stats.ordersBadge
        series: grid.stats.ordersTrend
        sparklineShown: grid.stats.ordersSparkline
        tapAction: () => Router.go("/orders")
    }
    StatCard {
        objectName: "statTotalProducts"
        visible: !grid.loading
        width: grid.cardWidth
        title: qsTr("Total Products")
        iconName: "inventory"
        accent: "#F59E0B"
        value: grid.stats.totalProducts
        tapAction: () => Router.go("/products")
    }
    StatCard {
        objectName: "statTotalCustomers"
        visible: !grid.loading
        width: grid.cardWidth
        title: qsTr("Total Customers")
        iconName: "people"
        accent: "#8B5CF6"
        value: grid.stats.totalCustomers
        tapAction: () => Router.go("/contacts")
    }
}
