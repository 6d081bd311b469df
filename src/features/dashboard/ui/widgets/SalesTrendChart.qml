import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The net sales of one day hour by hour or one week day by day, against the period before
// as a dashed line, with stepping between periods and the period's total and change.
DashboardCard {
    id: card

    objectName: "salesTrendChart"

    readonly property var selection: Dashboard.selection
    readonly property bool weekView: selection.period === ChartSelection.WeekView
    readonly property var trend: Dashboard.trend

    title: qsTr("Sales Trend")
    titleGap: 8

    headerEnd: Row {
        objectName: "periodToggle"
        spacing: 0

        Repeater {
            model: [qsTr("Day"), qsTr("Week")]

            AbstractButton {
                id: segment

                required property string modelData
                required property int index
                readonly property bool selected: card.selection.period === index

                objectName: "periodSegment" + index
                padding: 6
                leftPadding: 14
                rightPadding: 14
                Accessible.name: modelData
                Accessible.role: Accessible.RadioButton
                Accessible.checked: selected
                onClicked: card.selection.period = index
                contentItem: Label {
                    text: segment.modelData
                    font.pixelSize: 12
                    font.bold: segment.selected
                    color: segment.selected ? ResponsiveContext.colors.onPrimary
                                            : ResponsiveContext.colors.onSurfaceVariant
                }
                background: Rectangle {
                    radius: 8
                    color: segment.selected ? ResponsiveContext.colors.primary : "transparent"
                    Behavior on color {
                        ColorAnimation {
                            duration: 200
                            easing.type: Easing.OutCubic
                        }
                    }
                }
            }
        }
    }

    Label {
        objectName: "trendSubtitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: card.weekView ? qsTr("vs last period") : qsTr("vs yesterday")
        font.pixelSize: 12
        color: ResponsiveContext.colors.onSurfaceVariant
    }

    RowLayout {
        objectName: "periodNav"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        spacing: 8

        LIconButton {
            objectName: "periodPrevious"
            iconName: "chevronStart"
            label: qsTr("Previous")
            onClicked: card.selection.previous()
        }
        Label {
            objectName: "periodLabel"
            text: card.weekView ? card.selection.weekLabel
                                : card.selection.dayLabel === ChartSelection.Today ? qsTr("Today")
                                : card.selection.dayLabel === ChartSelection.Yesterday ? qsTr("Yesterday")
                                : Formatters.date(card.selection.selectedDay)
            color: ResponsiveContext.colors.primary
            font.weight: Font.DemiBold
        }
        LIconButton {
            objectName: "periodNext"
            iconName: "chevronEnd"
            label: qsTr("Next")
            enabled: card.selection.canGoNext
            opacity: enabled ? 1 : 0.3
            onClicked: card.selection.next()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 200

        BusyIndicator {
            objectName: "trendLoading"
            anchors.centerIn: parent
            width: 32
            height: 32
            visible: card.trend.loading
            running: visible
        }
        Column {
            objectName: "trendNoData"
            anchors.centerIn: parent
            spacing: 8
            visible: !card.trend.loading && (card.trend.failed || card.trend.noData)

            LIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "chart"
                size: 32
                color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.3)
                visible: !card.trend.failed
            }
            Label {
                text: qsTr("No sales data for this period")
                font.pixelSize: 13
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
        TrendChart {
            objectName: "trendChart"
            anchors.fill: parent
            // The chart is not mirrored: time runs left to right in both languages.
            LayoutMirroring.enabled: false
            visible: !card.trend.loading && !card.trend.failed && !card.trend.noData
            values: card.trend.values || []
            previous: card.trend.previous || []
            xLabels: card.weekView ? Dashboard.weekdayLabels(ResponsiveContext.isRtl) : Dashboard.hourLabels(ResponsiveContext.isRtl)
            symbol: BaseCurrency.symbol
            color: ResponsiveContext.colors.primary
            previousColor: ResponsiveContext.colors.onSurfaceVariant
            gridColor: ResponsiveContext.colors.outlineVariant
            labelColor: ResponsiveContext.colors.onSurfaceVariant
            ringColor: ResponsiveContext.colors.surface
            tooltipTextColor: ResponsiveContext.colors.onPrimary
        }
    }

    Rectangle {
        objectName: "totalPill"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        visible: !card.trend.loading && !card.trend.failed && card.trend.pillShown === true
        implicitWidth: pillRow.implicitWidth + 24
        implicitHeight: pillRow.implicitHeight + 10
        radius: height / 2
        color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)

        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 8

            Label {
                objectName: "totalText"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Total") + ": " + card.trend.totalText
                font.bold: true
                color: ResponsiveContext.colors.primary
            }
            DashboardPill {
                objectName: "totalBadge"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.trend.badgeShown === true
                tone: card.trend.badgeUp ? "#388E3C" : "#D32F2F"
                tint: 0.12
                font.pixelSize: 10
                text: (card.trend.badgeUp ? "↗ " : "↘ ") + (card.trend.badgeText || "")
            }
        }
    }
}
