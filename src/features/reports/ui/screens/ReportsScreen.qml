import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The entry to the nine reports: a card each, pushed over the hub. Reads no data.
Page {
    id: screen

    objectName: "reportsScreen"

    title: qsTr("Reports")

    readonly property bool tablet: width >= 600
    readonly property int columns: tablet ? 3 : 2

    header: LAppBar {
        title: qsTr("Reports")
        scrolledUnder: !grid.atYBeginning
    }

    GridView {
        id: grid
        objectName: "reportCards"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding - 6
        clip: true
        cellWidth: width / screen.columns
        cellHeight: cellWidth / (screen.tablet ? 1.1 : 0.82)
        keyNavigationEnabled: true
        model: [
            { route: "trial-balance", icon: "list", tint: "#3F51B5",
              heading: qsTr("Trial Balance"),
              subtitle: qsTr("Verify that total debits equal total credits across all accounts.") },
            { route: "profit-loss", icon: "chart", tint: "#4CAF50",
              heading: qsTr("Profit & Loss"), subtitle: qsTr("Revenue, expenses, and net profit for a period.") },
            { route: "balance-sheet", icon: "bank", tint: "#2196F3",
              heading: qsTr("Balance Sheet"), subtitle: qsTr("Assets, liabilities, and equity at a point in time.") },
            { route: "aging-report", icon: "schedule", tint: "#FF9800",
              heading: qsTr("Aging Report"), subtitle: qsTr("Outstanding receivables and payables by age bucket.") },
            { route: "daily-sales", icon: "chart", tint: "#009688",
              heading: qsTr("Daily Sales"), subtitle: qsTr("Sales summary grouped by day with payment breakdown.") },
            { route: "inventory-report", icon: "inventory", tint: "#673AB7",
              heading: qsTr("Inventory Report"), subtitle: qsTr("View current stock levels filtered by status.") },
            { route: "sales-performance", icon: "star", tint: "#FF5722",
              heading: qsTr("Sales Performance"), subtitle: qsTr("Top and least selling products for a date range.") },
            { route: "purchased-goods", icon: "cart", tint: "#795548",
              heading: qsTr("Purchased Goods"),
              subtitle: qsTr("All purchased line items with invoice status and edit actions.") },
            { route: "sold-goods", icon: "tag", tint: "#0097A7",
              heading: qsTr("Sold Goods"), subtitle: qsTr("All sold line items with order status and quantity edit.") }
        ]
        delegate: Item {
            required property var modelData
            required property int index

            width: grid.cellWidth
            height: grid.cellHeight

            LCard {
                objectName: "reportCard_" + modelData.route
                anchors.fill: parent
                anchors.margins: 6
                Accessible.name: modelData.heading
                tapAction: () => Router.pushNamed(modelData.route)

                ColumnLayout {
                    width: parent.width
                    height: grid.cellHeight - 44
                    spacing: 8

                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 10
                        color: Qt.alpha(modelData.tint, 0.1)
                        LIcon {
                            anchors.centerIn: parent
                            name: modelData.icon
                            color: modelData.tint
                            size: 24
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.heading
                        font.bold: true
                        font.pixelSize: 14
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.subtitle
                        color: ResponsiveContext.colors.onSurfaceVariant
                        font.pixelSize: 12
                        lineHeight: 1.4
                        wrapMode: Text.WordWrap
                        Layout.fillHeight: true
                        clip: true
                    }
                    LIcon {
                        Layout.alignment: Qt.AlignRight
                        name: "chevronEnd"
                        color: modelData.tint
                        size: 18
                    }
                }
            }
        }
    }
}
