import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The products with their stock as the server reports it, all or one stock status, with
// the server's four counts and each row's status badge.
Page {
    id: screen

    objectName: "inventoryReportScreen"

    title: qsTr("Inventory Report")

    readonly property var tones: ["#2E7D32", "#F9A825", "#C62828"]
    readonly property var badges: [qsTr("OK"), qsTr("Low"), qsTr("Out")]

    header: ReportAppBar {
        title: qsTr("Inventory Report")
        report: Inventory
    }

    ReportFrameView {
        anchors.fill: parent
        report: Inventory

        filters: LChipRow {
            objectName: "stockFilterChips"
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            chips: [{ value: "", label: qsTr("All") }, { value: "ok", label: qsTr("In Stock") },
                    { value: "low", label: qsTr("Low Stock") }, { value: "out", label: qsTr("Out of Stock") }]
            selectedValue: Inventory.stockFilter
            onChosen: value => Inventory.setStockFilter(value)
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SummaryStrip {
                Layout.fillWidth: true
                StatChip {
                    objectName: "totalChip"
                    label: qsTr("Total")
                    value: Inventory.totalText
                }
                StatChip {
                    objectName: "inStockChip"
                    label: qsTr("In Stock")
                    value: Inventory.inStockText
                    tone: screen.tones[0]
                }
                StatChip {
                    objectName: "lowStockChip"
                    label: qsTr("Low Stock")
                    value: Inventory.lowStockText
                    tone: screen.tones[1]
                }
                StatChip {
                    objectName: "outOfStockChip"
                    label: qsTr("Out of Stock")
                    value: Inventory.outOfStockText
                    tone: screen.tones[2]
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                LEmptyState {
                    objectName: "reportEmpty"
                    anchors.fill: parent
                    visible: Inventory.empty
                    iconName: "inventory"
                    title: qsTr("No products found")
                }
                ListView {
                    id: lines
                    objectName: "reportLines"
                    anchors.fill: parent
                    anchors.margins: ResponsiveContext.contentPadding
                    anchors.rightMargin: ResponsiveContext.contentPadding + linesBar.room
                    visible: !Inventory.empty
                    clip: true
                    model: Inventory.rows
                    ScrollBar.vertical: LScrollBar {
                        id: linesBar
                        view: lines
                    }
                    delegate: Item {
                        id: row

                        required property int index
                        required property var model

                        objectName: "reportLine" + index
                        width: ListView.view.width
                        implicitHeight: line.implicitHeight + 16
                        Accessible.role: Accessible.Row
                        Accessible.name: [model.name, model.code, model.quantityText, badge.text]
                            .filter(part => part.trim() !== "").join(", ")

                        RowLayout {
                            id: line
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: row.model.name
                                    font.weight: Font.DemiBold
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.model.code
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                    font.pixelSize: 12
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            ColumnLayout {
                                spacing: 2
                                Label {
                                    Layout.alignment: Qt.AlignRight
                                    text: row.model.quantityText
                                    font.bold: true
                                }
                                ReportBadge {
                                    id: badge
                                    Layout.alignment: Qt.AlignRight
                                    text: screen.badges[row.model.stock]
                                    tone: screen.tones[row.model.stock]
                                }
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: ResponsiveContext.colors.divider
                        }
                    }
                }
            }
        }
    }
}
