import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The orders of the last 30 days by status: a donut with the total in its centre, the
// section under the pointer highlighted with its share, and a legend with the counts.
DashboardCard {
    id: card

    objectName: "orderStatusChart"

    readonly property var figure: Dashboard.orderStatus
    readonly property var shares: figure.hasValue ? figure.value : []
    readonly property bool failed: figure.status === FutureState.Failed
    readonly property bool loading: !failed && !figure.hasValue

    function label(entry) {
        return entry.textName !== "" ? ResponsiveContext.l10n[entry.textName] : entry.status
    }
    function colorOf(entry) {
        return entry.color.valid ? entry.color : ResponsiveContext.colors.primary
    }

    title: qsTr("Order Status")

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 180

        BusyIndicator {
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: card.loading
            running: visible
        }
        Label {
            objectName: "orderStatusFailed"
            anchors.centerIn: parent
            visible: card.failed
            text: qsTr("No data available")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        Rectangle {
            objectName: "emptyRing"
            anchors.centerIn: parent
            visible: !card.loading && !card.failed && card.shares.length === 0
            width: 120
            height: 120
            radius: 60
            color: "transparent"
            border.width: 24
            border.color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.15)
        }
        DonutChart {
            id: donut
            objectName: "statusDonut"
            anchors.centerIn: parent
            width: 180
            height: 180
            visible: !card.loading && !card.failed && card.shares.length > 0
            values: card.shares.map(entry => entry.count)
            colors: card.shares.map(entry => card.colorOf(entry))
            titles: card.shares.map(entry => entry.percentText)
        }
        Column {
            anchors.centerIn: parent
            visible: !card.loading && !card.failed

            Label {
                objectName: "orderTotal"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.figure.hasValue ? Dashboard.orderCount(card.shares) : "0"
                font.pixelSize: 24
                font.weight: Font.ExtraBold
                color: card.shares.length > 0 ? ResponsiveContext.colors.onSurface
                                              : Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.4)
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Orders")
                font.pixelSize: 11
                color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, card.shares.length > 0 ? 0.7 : 0.4)
            }
        }
    }

    Flow {
        objectName: "statusLegend"
        Layout.fillWidth: true
        Layout.topMargin: 16
        visible: card.shares.length > 0 && !card.failed
        spacing: 16

        Repeater {
            model: card.shares

            Row {
                required property var modelData
                objectName: "legend:" + modelData.status
                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 3
                    color: card.colorOf(parent.modelData)
                }
                Label {
                    objectName: "legendLabel"
                    text: card.label(parent.modelData)
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    text: "(" + parent.modelData.count + ")"
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.6)
                }
            }
        }
    }
}
