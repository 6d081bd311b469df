import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's sales of the chosen days, day by day: four summary cards, the bars of the most
// recent days and a card per day that opens on its tax, discount, average and payment split.
Page {
    id: screen

    objectName: "dailySalesScreen"

    title: qsTr("Daily Sales Report")

    readonly property color salesTone: "#2E7D32"

    header: ReportAppBar {
        title: qsTr("Daily Sales Report")
        report: DailySales
        clearable: false
    }

    ReportFrameView {
        anchors.fill: parent
        report: DailySales
        bandText: DailySales.range.rangeText

        LEmptyState {
            objectName: "dailySalesEmpty"
            anchors.fill: parent
            visible: DailySales.days.length === 0
            iconName: "receipt"
            title: qsTr("No orders found")
        }

        Flickable {
            id: page
            objectName: "dailySalesContent"
            anchors.fill: parent
            anchors.rightMargin: pageBar.room
            visible: DailySales.days.length > 0
            clip: true
            contentHeight: content.implicitHeight + ResponsiveContext.contentPadding + 80
            ScrollBar.vertical: LScrollBar {
                id: pageBar
                view: page
            }

            ColumnLayout {
                id: content
                x: ResponsiveContext.contentPadding
                y: ResponsiveContext.contentPadding
                width: page.width - 2 * ResponsiveContext.contentPadding
                spacing: 12

                GridLayout {
                    id: summary
                    objectName: "dailySalesSummary"
                    Layout.fillWidth: true
                    columns: ResponsiveContext.isTablet ? 4 : 2
                    columnSpacing: 12
                    rowSpacing: 12

                    SummaryCard {
                        objectName: "summaryTotalSales"
                        label: qsTr("Total Sales")
                        iconName: "money"
                        tone: screen.salesTone
                        value: DailySales.totalSalesText
                    }
                    SummaryCard {
                        objectName: "summaryOrderCount"
                        label: qsTr("Order Count")
                        iconName: "receipt"
                        tone: "#1E88E5"
                        value: DailySales.orderCountText
                    }
                    SummaryCard {
                        objectName: "summaryAverageOrder"
                        label: qsTr("Average Order")
                        iconName: "chart"
                        tone: "#8E24AA"
                        value: DailySales.averageOrderText
                    }
                    SummaryCard {
                        objectName: "summaryTotalTax"
                        label: qsTr("Total Tax")
                        iconName: "percent"
                        tone: "#FB8C00"
                        value: DailySales.totalTaxText
                    }
                }

                LCard {
                    objectName: "dailySalesChart"
                    Layout.fillWidth: true
                    title: qsTr("Sales Chart")

                    Row {
                        id: bars
                        objectName: "dailySalesBars"
                        width: parent.width
                        height: 160

                        Repeater {
                            model: DailySales.bars
                            delegate: Item {
                                id: bar

                                required property var modelData
                                required property int index

                                objectName: "dailySalesBar" + index
                                width: bars.width / Math.max(1, DailySales.bars.length)
                                height: bars.height
                                activeFocusOnTab: true
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.tip.replace("\n", " ")

                                Rectangle {
                                    objectName: "barFill"
                                    anchors.bottom: dayLabel.top
                                    anchors.bottomMargin: 4
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: parent.width - 2
                                    height: bar.modelData.height
                                    radius: Math.min(4, height / 2)
                                    color: bar.activeFocus ? Qt.darker(ResponsiveContext.colors.primary, 1.2)
                                                           : ResponsiveContext.colors.primary
                                    // Square at the baseline: only the top corners are rounded.
                                    Rectangle {
                                        anchors.bottom: parent.bottom
                                        width: parent.width
                                        height: Math.min(4, parent.height / 2)
                                        color: parent.color
                                    }
                                }
                                Label {
                                    id: dayLabel
                                    anchors.bottom: parent.bottom
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: bar.modelData.dayOfMonth
                                    font.pixelSize: 9
                                }
                                HoverHandler {
                                    id: hover
                                }
                                TapHandler {
                                    id: hold
                                }
                                ToolTip.visible: hover.hovered || hold.pressed || activeFocus
                                ToolTip.text: modelData.tip
                            }
                        }
                    }
                }

                Label {
                    Layout.topMargin: 8
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: qsTr("Daily Breakdown")
                    font.bold: true
                    font.pixelSize: 16
                }

                Repeater {
                    model: DailySales.days
                    delegate: DayCard {
                        required property var modelData
                        required property int index
                        objectName: "dailySalesDay" + index
                        Layout.fillWidth: true
                        day: modelData
                    }
                }
            }
        }
    }

    // An outlined figure: an icon and the label over the value in the card's colour.
    component SummaryCard: Rectangle {
        id: card

        property string label
        property string iconName
        property color tone
        property string value

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cardColumn.implicitHeight + 24
        radius: 12
        color: "transparent"
        border.color: ResponsiveContext.colors.outlineVariant
        Accessible.role: Accessible.StaticText
        Accessible.name: label + " " + value

        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            RowLayout {
                spacing: 6
                LIcon {
                    name: card.iconName
                    size: 18
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    text: card.label
                    elide: Text.ElideRight
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }
            Label {
                objectName: "summaryValue"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: card.value
                color: card.tone
                font.bold: true
                font.pixelSize: 22
            }
        }
    }

    // A day: the date, its order count and net sales; opened, its tax, discount, average
    // order and the payment split.
    component DayCard: Rectangle {
        id: dayCard

        property var day
        property bool expanded: false

        implicitHeight: dayColumn.implicitHeight
        radius: 12
        color: "transparent"
        border.color: ResponsiveContext.colors.outlineVariant

        ColumnLayout {
            id: dayColumn
            width: parent.width
            spacing: 0

            ItemDelegate {
                id: toggle
                objectName: "dayToggle"
                Layout.fillWidth: true
                Accessible.name: dayCard.day.dateText + ", " + dayCard.day.orderCount + " " + qsTr("orders") + ", "
                                 + dayCard.day.netSales
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dayCard.expanded = !dayCard.expanded
                background: LRowBackground {
                    control: toggle
                }
                contentItem: RowLayout {
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "dayDate"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: dayCard.day.dateText
                            font.weight: Font.DemiBold
                        }
                        Label {
                            objectName: "dayOrders"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            text: dayCard.day.orderCount + " " + qsTr("orders")
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                    Label {
                        objectName: "dayNetSales"
                        text: dayCard.day.netSales
                        color: screen.salesTone
                        font.bold: true
                    }
                    LIcon {
                        name: "chevronDown"
                        size: 20
                        rotation: dayCard.expanded ? 180 : 0
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }

            ColumnLayout {
                objectName: "dayDetails"
                visible: dayCard.expanded
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 12
                spacing: 6

                LInfoRow {
                    label: qsTr("Tax")
                    value: dayCard.day.tax
                }
                LInfoRow {
                    label: qsTr("Discount")
                    value: dayCard.day.discount
                }
                LInfoRow {
                    label: qsTr("Average Order")
                    value: dayCard.day.average
                }
                Rectangle {
                    visible: dayCard.day.payments.length > 0
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: ResponsiveContext.colors.outlineVariant
                }
                Label {
                    visible: dayCard.day.payments.length > 0
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    text: qsTr("Payment Methods")
                    font.bold: true
                }
                Repeater {
                    model: dayCard.day.payments
                    delegate: LInfoRow {
                        required property var modelData
                        label: modelData.label
                        value: modelData.value
                    }
                }
            }
        }
    }
}
