import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// What customers owe the shop, or what it owes suppliers, per contact over four age buckets,
// with the bucket totals and the grand total.
Page {
    id: screen

    objectName: "agingReportScreen"

    title: qsTr("Aging Report")

    readonly property bool receivables: Aging.shownType === AgingReport.Receivables
    readonly property color cardTint: receivables ? "#1E88E5" : "#FB8C00"
    readonly property var toneColors: ({ "danger": "#C62828", "warn": "#E65100" })

    function toneColor(tone) {
        return toneColors[tone] || ResponsiveContext.colors.onSurface
    }

    header: LAppBar {
        title: qsTr("Aging Report")
        LIconButton {
            objectName: "agingRefresh"
            iconName: "refresh"
            label: qsTr("Refresh Data")
            onClicked: Aging.refresh()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "agingTypeSwitch"
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            spacing: 0
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Aging Report")

            Segment {
                objectName: "agingReceivables"
                label: qsTr("Receivables")
                iconName: "arrowDown"
                type: AgingReport.Receivables
            }
            Segment {
                objectName: "agingPayables"
                label: qsTr("Payables")
                iconName: "arrowUp"
                type: AgingReport.Payables
            }
        }

        ReportFrameView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            report: Aging

            LEmptyState {
                objectName: "agingEmpty"
                anchors.fill: parent
                visible: Aging.entryCount === 0
                iconName: "checkCircle"
                title: qsTr("No data available")
            }

            Flickable {
                id: page
                objectName: "agingContent"
                anchors.fill: parent
                anchors.rightMargin: pageBar.room
                visible: Aging.entryCount > 0
                clip: true
                contentHeight: content.implicitHeight + 2 * ResponsiveContext.contentPadding
                ScrollBar.vertical: LScrollBar {
                    id: pageBar
                    view: page
                }

                ColumnLayout {
                    id: content
                    x: ResponsiveContext.contentPadding
                    y: ResponsiveContext.contentPadding
                    width: page.width - 2 * ResponsiveContext.contentPadding
                    spacing: 16

                    Rectangle {
                        objectName: "agingGrandTotal"
                        Layout.fillWidth: true
                        implicitHeight: grandRow.implicitHeight + 32
                        radius: 12
                        color: Qt.alpha(screen.cardTint, 0.1)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: outstandingLabel.text + " " + Aging.grandTotalText + ", "
                                         + Aging.entryCount + " " + countLabel.text

                        RowLayout {
                            id: grandRow
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: 12
                            LIcon {
                                name: screen.receivables ? "money" : "receipt"
                                color: screen.cardTint
                                size: 32
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                Label {
                                    id: outstandingLabel
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    text: qsTr("Total Outstanding")
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                }
                                Label {
                                    objectName: "agingGrandTotalText"
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                    text: Aging.grandTotalText
                                    font.bold: true
                                    font.pixelSize: 24
                                }
                            }
                            ColumnLayout {
                                spacing: 4
                                Label {
                                    objectName: "agingEntryCount"
                                    Layout.alignment: Qt.AlignHCenter
                                    text: Aging.entryCount
                                    font.bold: true
                                    font.pixelSize: 24
                                }
                                Label {
                                    id: countLabel
                                    Layout.alignment: Qt.AlignHCenter
                                    text: screen.receivables ? qsTr("Customers") : qsTr("Suppliers")
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                }
                            }
                        }
                    }

                    Flickable {
                        id: table
                        objectName: "agingTable"
                        Layout.fillWidth: true
                        // Room under the rows for the scroll bar, so it never covers the totals.
                        implicitHeight: tableColumn.implicitHeight + (contentWidth > width ? tableBar.height : 0)
                        clip: true
                        // The name's 120 and the five amount columns with their spacing.
                        contentWidth: Math.max(width, 660)
                        flickableDirection: Flickable.HorizontalFlick
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.horizontal: ScrollBar {
                            id: tableBar
                            objectName: "agingScrollBar"
                        }

                        // A flickable does not mirror: in Arabic a table wider than the
                        // screen opens at its start, the right end, so the names are in sight.
                        function showStart() {
                            contentX = LayoutMirroring.enabled ? Math.max(0, contentWidth - width) : 0
                        }
                        onWidthChanged: showStart()
                        onContentWidthChanged: showStart()
                        LayoutMirroring.onEnabledChanged: showStart()
                        Accessible.role: Accessible.Table
                        Accessible.name: qsTr("Aging Report")

                        Column {
                            id: tableColumn
                            width: table.contentWidth

                            TableRow {
                                shaded: true
                                bold: true
                                name: qsTr("Name")
                                // Isolated left to right, so that Arabic keeps 0 before 30.
                                cells: [{ text: qsTr("Current") + "\n\u2066(0-30)\u2069" }, { text: "31-60" },
                                    { text: "61-90" }, { text: "90+" }]
                                total: qsTr("Total")
                                centred: true
                            }
                            Repeater {
                                model: Aging.rows
                                delegate: TableRow {
                                    required property var modelData
                                    required property int index
                                    objectName: "agingRow" + index
                                    name: DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl)
                                    cells: modelData.cells
                                    total: modelData.total
                                }
                            }
                            TableRow {
                                objectName: "agingTotals"
                                shaded: true
                                bold: true
                                name: qsTr("Total")
                                cells: Aging.totalCells
                                total: Aging.grandTotalText
                            }
                        }
                    }
                }
            }
        }
    }

    // One choice of the two-segment switch; reached by Tab, chosen with Space or Enter.
    component Segment: AbstractButton {
        id: segment

        property string label
        property string iconName
        property int type
        readonly property bool selected: Aging.type === type

        implicitWidth: Math.max(140, segmentRow.implicitWidth + 32)
        implicitHeight: 40
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        Accessible.role: Accessible.RadioButton
        Accessible.checked: selected
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: Aging.type = type

        contentItem: Item {
            RowLayout {
                id: segmentRow
                anchors.centerIn: parent
                spacing: 8
                LIcon {
                    name: segment.selected ? "check" : segment.iconName
                    size: 18
                    color: segment.selected ? ResponsiveContext.colors.primary
                                            : ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    text: segment.label
                    font.bold: segment.selected
                }
            }
        }
        background: Rectangle {
            color: segment.selected ? Qt.alpha(ResponsiveContext.colors.primary, 0.14) : "transparent"
            border.width: segment.visualFocus ? 2 : 1
            border.color: segment.visualFocus ? ResponsiveContext.colors.primary : ResponsiveContext.colors.outline
            radius: 20
        }
    }

    // One line of the table: the name (at most 120 wide), the four buckets and the total,
    // the amount columns aligned to the end (centred in the heading).
    component TableRow: Rectangle {
        id: tableRow

        property string name
        property var cells: []
        property string total
        property bool shaded: false
        property bool bold: false
        property bool centred: false

        width: parent ? parent.width : 0
        implicitHeight: Math.max(44, rowLayout.implicitHeight + 12)
        color: shaded ? ResponsiveContext.colors.chipBackground : "transparent"
        Accessible.role: Accessible.Row
        Accessible.name: [name].concat(cells.map(cell => cell.text.replace("\n", " ")), [total]).join(" ")

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12
            Label {
                objectName: "rowName"
                Layout.preferredWidth: 120
                Layout.fillWidth: true
                Layout.maximumWidth: 120
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.bold: tableRow.bold
                text: tableRow.name
            }
            Repeater {
                model: tableRow.cells
                delegate: Label {
                    required property var modelData
                    Layout.preferredWidth: 84
                    horizontalAlignment: tableRow.centred ? Text.AlignHCenter : Text.AlignRight
                    font.bold: tableRow.bold
                    font.weight: tableRow.bold ? Font.Bold : Font.Medium
                    color: screen.toneColor(modelData.tone)
                    text: modelData.text
                }
            }
            Label {
                objectName: "rowTotal"
                Layout.preferredWidth: 96
                horizontalAlignment: tableRow.centred ? Text.AlignHCenter : Text.AlignRight
                font.bold: true
                text: tableRow.total
            }
        }
    }
}
