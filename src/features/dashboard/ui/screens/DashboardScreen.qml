import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The home screen: today's figures, the sales trend, the order status and top products of
// the last 30 days, quick actions, stock and expiry alerts and the newest orders, all read
// from the local tables. Refresh (the app bar button or pulling down) starts a full sync
// and computes every figure again; rows that sync brings in show at the next refresh.
Page {
    id: screen

    objectName: "dashboardScreen"

    title: qsTr("Dashboard")

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: LAppBar {
        objectName: "dashboardAppBar"
        title: qsTr("Dashboard")
        scrolledUnder: content.contentY > 0

        LIconButton {
            objectName: "dashboardRefresh"
            iconName: "refresh"
            label: qsTr("Refresh Data")
            ToolTip.visible: hovered
            ToolTip.text: label
            onClicked: Dashboard.refresh()
        }
    }

    Flickable {
        id: content

        objectName: "dashboardContent"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding + 80
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: content.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            StatsGrid {
                Layout.fillWidth: true
            }
            SalesTrendChart {
                Layout.fillWidth: true
            }
            GridLayout {
                objectName: "dashboardChartsRow"
                Layout.fillWidth: true
                columns: ResponsiveContext.isTablet ? 2 : 1
                columnSpacing: 16
                rowSpacing: 16

                OrderStatusChart {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
                TopProductsChart {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                }
            }
            QuickActions {
                Layout.fillWidth: true
            }
            LowStockAlert {
                Layout.fillWidth: true
            }
            ExpiryAlert {
                Layout.fillWidth: true
            }
            RecentOrdersList {
                Layout.fillWidth: true
            }
        }
    }

    LPullToRefresh {
        anchors.fill: content
        target: content
        refreshing: Dashboard.refreshing
        onRefreshRequested: Dashboard.refresh()
    }
}
