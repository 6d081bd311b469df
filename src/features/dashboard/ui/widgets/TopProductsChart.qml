import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The five best-selling products of the last 30 days by revenue: rank, name, revenue, a bar
// against the best one and the quantity sold.
DashboardCard {
    id: card

    objectName: "topProductsChart"

    readonly property var figure: Dashboard.topProducts
    readonly property var products: figure.hasValue && figure.status !== FutureState.Failed ? figure.value : []
    readonly property bool loading: figure.status === FutureState.Loading && !figure.hasValue
    readonly property var rankColors: ["#3B82F6", "#22C55E", "#F59E0B", "#8B5CF6", "#EC4899"]

    title: qsTr("Top Selling Products")
    titleGap: 16

    LLoadingShimmer {
        Layout.fillWidth: true
        visible: card.loading
        itemCount: 5
        shapeHeight: 32
    }

    // Nothing sold (or no figures): three numbered placeholder rows.
    Repeater {
        model: !card.loading && card.products.length === 0 ? [0.8, 0.55, 0.3] : []

        RowLayout {
            required property real modelData
            required property int index
            objectName: "topProductPlaceholder"
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 10

            Rectangle {
                width: 22
                height: 22
                radius: 6
                color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.1)
                Label {
                    anchors.centerIn: parent
                    text: index + 1
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.3)
                }
            }
            Item {
                Layout.fillWidth: true
                height: 6
                Rectangle {
                    width: parent.width * modelData
                    height: 6
                    radius: 3
                    color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.15)
                }
            }
        }
    }

    Repeater {
        model: card.products

        ColumnLayout {
            id: row

            required property var modelData
            required property int index
            readonly property color rankColor: card.rankColors[index % 5]

            objectName: "topProduct" + index
            Layout.fillWidth: true
            Layout.bottomMargin: 12
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Rectangle {
                    width: 22
                    height: 22
                    radius: 6
                    color: Qt.alpha(row.rankColor, 0.1)
                    Label {
                        anchors.centerIn: parent
                        text: row.index + 1
                        font.pixelSize: 11
                        font.bold: true
                        color: row.rankColor
                    }
                }
                Label {
                    objectName: "topProductName"
                    Layout.fillWidth: true
                    text: DisplayName.of(row.modelData.name, row.modelData.nameAr, ResponsiveContext.isRtl)
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "topProductRevenue"
                    text: row.modelData.revenueText
                    font.pixelSize: 11
                    font.bold: true
                    elide: Text.ElideRight
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 32
                spacing: 8

                Rectangle {
                    Layout.fillWidth: true
                    height: 6
                    radius: 3
                    color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.4)

                    Rectangle {
                        objectName: "topProductBar"
                        anchors.left: parent.left
                        width: parent.width * row.modelData.share
                        height: parent.height
                        radius: 3
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop {
                                position: 0
                                color: Qt.alpha(row.rankColor, 0.7)
                            }
                            GradientStop {
                                position: 1
                                color: row.rankColor
                            }
                        }
                    }
                }
                Label {
                    text: row.modelData.quantity + qsTr(" sold")
                    font.pixelSize: 10
                    color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.6)
                }
            }
        }
    }
}
