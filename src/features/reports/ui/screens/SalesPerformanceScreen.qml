import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The products sold in the chosen days ranked by the server, best or least selling first,
// each with a bar of its revenue against the first row's, and the grand totals.
Page {
    id: screen

    objectName: "salesPerformanceScreen"

    title: qsTr("Sales Performance")

    readonly property var medals: ["#FFD700", "#C0C0C0", "#CD7F32"]

    header: ReportAppBar {
        title: qsTr("Sales Performance")
        report: SalesPerformance
        clearable: false
    }

    ReportFrameView {
        anchors.fill: parent
        report: SalesPerformance
        bandText: SalesPerformance.range.rangeText

        filters: RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            Repeater {
                model: [{ value: "desc", icon: "arrowUp", label: qsTr("Best Selling") },
                        { value: "asc", icon: "arrowDown", label: qsTr("Least Selling") }]
                delegate: AbstractButton {
                    id: segment
                    required property var modelData
                    objectName: "sort_" + modelData.value
                    Layout.fillWidth: true
                    implicitHeight: 40
                    checkable: true
                    checked: SalesPerformance.sort === modelData.value
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.label
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: {
                        checked = Qt.binding(() => SalesPerformance.sort === modelData.value)
                        SalesPerformance.setSort(modelData.value)
                    }

                    contentItem: Item {
                        RowLayout {
                            anchors.centerIn: parent
                            spacing: 6
                            LIcon {
                                name: segment.modelData.icon
                                size: 18
                                color: segment.checked ? ResponsiveContext.colors.primary
                                                       : ResponsiveContext.colors.onSurfaceVariant
                            }
                            Label {
                                text: segment.modelData.label
                                font.weight: segment.checked ? Font.DemiBold : Font.Normal
                                color: segment.checked ? ResponsiveContext.colors.primary
                                                       : ResponsiveContext.colors.onSurface
                            }
                        }
                    }
                    background: Rectangle {
                        radius: 8
                        color: segment.checked ? Qt.alpha(ResponsiveContext.colors.primary, 0.14) : "transparent"
                        border.width: segment.activeFocus ? 2 : 1
                        border.color: segment.activeFocus ? ResponsiveContext.colors.primary
                                                          : ResponsiveContext.colors.outline
                    }
                }
            }
        }

        Item {
            anchors.fill: parent

            LEmptyState {
                objectName: "reportEmpty"
                anchors.fill: parent
                visible: SalesPerformance.empty
                iconName: "chart"
                title: qsTr("No sales data found")
            }
            ColumnLayout {
                anchors.fill: parent
                visible: !SalesPerformance.empty
                spacing: 0

                SummaryStrip {
                    Layout.fillWidth: true
                    StatChip {
                        objectName: "totalRevenueChip"
                        label: qsTr("Total Revenue")
                        value: SalesPerformance.totalRevenueText
                        tone: "#2E7D32"
                    }
                    StatChip {
                        objectName: "totalUnitsChip"
                        label: qsTr("Total Units")
                        value: SalesPerformance.totalUnitsText
                    }
                    StatChip {
                        objectName: "ordersChip"
                        label: qsTr("Orders")
                        value: SalesPerformance.ordersText
                        tone: "#1E88E5"
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    ListView {
                        id: lines
                        objectName: "reportLines"
                        anchors.fill: parent
                        anchors.margins: ResponsiveContext.contentPadding
                        anchors.rightMargin: ResponsiveContext.contentPadding + linesBar.room
                        clip: true
                        model: SalesPerformance.rows
                        ScrollBar.vertical: LScrollBar {
                            id: linesBar
                            view: lines
                        }
                        delegate: Item {
                            id: row

                            required property int index
                            required property var model
                            readonly property color medal: model.rank <= 3 ? screen.medals[model.rank - 1] : "transparent"

                            objectName: "reportLine" + index
                            width: ListView.view.width
                            implicitHeight: line.implicitHeight + 16
                            Accessible.role: Accessible.Row
                            Accessible.name: model.rank + ". " + model.name + ", " + model.detail + ", " + model.revenueText

                            RowLayout {
                                id: line
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12
                                Rectangle {
                                    implicitWidth: 32
                                    implicitHeight: 32
                                    radius: 16
                                    color: row.model.rank <= 3 ? Qt.alpha(row.medal, 0.15)
                                                               : ResponsiveContext.colors.chipBackground
                                    Label {
                                        anchors.centerIn: parent
                                        text: row.model.rank
                                        font.bold: true
                                        color: row.model.rank <= 3 ? row.medal : ResponsiveContext.colors.onSurfaceVariant
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.model.name
                                        font.weight: Font.DemiBold
                                        elide: Text.ElideRight
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                    Rectangle {
                                        objectName: "revenueBar"
                                        Layout.fillWidth: true
                                        implicitHeight: 5
                                        radius: 2.5
                                        color: ResponsiveContext.colors.chipBackground
                                        Rectangle {
                                            objectName: "revenueBarFill"
                                            // Mirrored with the layout, so the bar grows from the start.
                                            x: LayoutMirroring.enabled ? parent.width - width : 0
                                            width: parent.width * row.model.fraction
                                            height: parent.height
                                            radius: 2.5
                                            color: ResponsiveContext.colors.primary
                                        }
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: row.model.detail
                                        color: ResponsiveContext.colors.onSurfaceVariant
                                        font.pixelSize: 12
                                        horizontalAlignment: Text.AlignLeft
                                    }
                                }
                                Label {
                                    text: row.model.revenueText
                                    font.bold: true
                                    color: "#2E7D32"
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
}
