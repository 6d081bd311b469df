import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The five newest orders: the start of the id, when it was made, its amount and its status
// as stored.
DashboardCard {
    id: card

    objectName: "recentOrders"

    readonly property var figure: Dashboard.recentOrders
    readonly property bool failed: figure.status === FutureState.Failed
    readonly property bool loading: !failed && !figure.hasValue
    readonly property var orders: figure.hasValue && !failed ? figure.value : []

    title: qsTr("Recent Orders")
    titleGap: 12

    headerEnd: LTextButton {
        objectName: "viewAllOrders"
        text: qsTr("View All")
        onClicked: Router.go("/orders")
    }

    LLoadingShimmer {
        Layout.fillWidth: true
        visible: card.loading
        itemCount: 3
        shapeHeight: 48
    }
    Column {
        objectName: "noRecentOrders"
        Layout.alignment: Qt.AlignHCenter
        visible: !card.loading && card.orders.length === 0
        spacing: 6

        LIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "receipt"
            size: 32
            color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.3)
        }
        Label {
            text: qsTr("No recent orders")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
    Repeater {
        model: card.orders

        RowLayout {
            id: tile

            required property var modelData
            readonly property color statusColor: modelData.statusColor.valid
                                                 ? modelData.statusColor
                                                 : ResponsiveContext.colors.onSurfaceVariant

            objectName: "recentOrder:" + modelData.id
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 10
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                LIcon {
                    anchors.centerIn: parent
                    name: "receipt"
                    size: 20
                    color: ResponsiveContext.colors.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "orderTitle"
                    Layout.fillWidth: true
                    text: tile.modelData.title
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: Formatters.dateTime(tile.modelData.createdAt)
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 12
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }
            ColumnLayout {
                spacing: 2
                Label {
                    objectName: "orderAmount"
                    Layout.alignment: Qt.AlignRight
                    text: tile.modelData.amountText
                    font.weight: Font.DemiBold
                }
                DashboardPill {
                    objectName: "orderStatus"
                    Layout.alignment: Qt.AlignRight
                    tone: tile.statusColor
                    text: tile.modelData.status
                }
            }
        }
    }
}
