import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The result of one stock take, read once when the screen opens: header, figures over
// every item, the matched / with-variance filter and the item lines (columns on a tablet,
// cards on a phone). Quantities only.
Page {
    id: screen

    objectName: "stockTakeReportScreen"

    property string recordId

    readonly property var take: report.document
    readonly property var summary: report.summary
    readonly property bool tablet: ResponsiveContext.isTablet

    title: qsTr("Stock Take Report")
    Component.onCompleted: report.documentId = recordId

    StockTakeReport {
        id: report
    }

    header: LAppBar {
        title: qsTr("Stock Take Report")
        scrolledUnder: !lines.atYBeginning
    }

    BusyIndicator {
        objectName: "reportLoading"
        anchors.centerIn: parent
        visible: report.status === FutureState.Loading
        running: visible
    }

    Label {
        objectName: "reportError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: report.status === FutureState.Failed
        text: report.errorText
        color: ResponsiveContext.colors.error
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    Label {
        objectName: "reportNotFound"
        anchors.centerIn: parent
        visible: report.status === FutureState.Ready && !report.found
        text: qsTr("No data available")
        color: ResponsiveContext.colors.onSurfaceVariant
    }

    ListView {
        id: lines
        objectName: "reportLines"
        anchors.fill: parent
        visible: report.status === FutureState.Ready && report.found
        clip: true
        model: report.shownLines
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        spacing: screen.tablet ? 0 : 8

        header: ColumnLayout {
            x: ResponsiveContext.contentPadding
            width: lines.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            Item { Layout.preferredHeight: 0 }

            HeaderCard {}

            GridLayout {
                objectName: "reportSummary"
                Layout.fillWidth: true
                columns: screen.tablet ? 4 : 2
                columnSpacing: 12
                rowSpacing: 12

                ReportSummaryCard {
                    objectName: "summaryTotalItems"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "inventory"
                    value: screen.summary.totalItems
                    label: qsTr("Total Items")
                    color: ResponsiveContext.colors.primary
                }
                ReportSummaryCard {
                    objectName: "summaryMatchedItems"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "checkCircle"
                    value: screen.summary.matchedItems
                    label: qsTr("Matched Items")
                    color: StockTakeFacts.hue("green")
                }
                ReportSummaryCard {
                    objectName: "summaryVarianceItems"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: screen.tablet
                    iconName: "warning"
                    value: screen.summary.varianceItems
                    label: qsTr("Variance Items")
                    color: StockTakeFacts.hue(screen.summary.varianceItems === 0 ? "green" : "red")
                }
                ReportSummaryCard {
                    objectName: "summaryTotalVariance"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: screen.tablet
                    iconName: "swap"
                    value: screen.summary.totalVariance
                    label: qsTr("Total Variance")
                    color: StockTakeFacts.hue("orange")
                }
                ReportSummaryCard {
                    objectName: "summarySurplus"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "arrowUp"
                    value: screen.summary.surplus
                    label: qsTr("Surplus")
                    color: StockTakeFacts.hue("blue")
                }
                ReportSummaryCard {
                    objectName: "summaryShortage"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "arrowDown"
                    value: screen.summary.shortage
                    label: qsTr("Shortage")
                    color: StockTakeFacts.hue("red")
                }
                // The tablet's second row keeps the first row's widths.
                Repeater {
                    model: screen.tablet ? 2 : 0
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                    }
                }
            }

            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [
                        { value: "all", label: qsTr("Total Items"), count: screen.summary.totalItems },
                        { value: "matched", label: qsTr("Matched"), count: screen.summary.matchedItems },
                        { value: "variance", label: qsTr("With Variance"), count: screen.summary.varianceItems }
                    ]
                    LChip {
                        id: chip
                        required property var modelData
                        objectName: "reportFilter_" + modelData.value
                        text: modelData.label + " (" + modelData.count + ")"
                        checked: report.filter === modelData.value
                        onClicked: {
                            checked = Qt.binding(() => report.filter === modelData.value)
                            report.filter = modelData.value
                        }
                        contentItem: RowLayout {
                            spacing: 6

                            LIcon {
                                visible: chip.checked
                                name: "check"
                                size: 16
                                color: ResponsiveContext.colors.primary
                            }
                            LIcon {
                                objectName: "varianceChipWarning"
                                visible: chip.modelData.value === "variance" && !chip.checked
                                name: "warning"
                                size: 14
                                color: StockTakeFacts.hue(screen.summary.varianceItems === 0 ? "green" : "amber", 700)
                            }
                            Label {
                                text: chip.text
                                font: chip.font
                                color: chip.checked ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurface
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "reportColumnHeader"
                Layout.fillWidth: true
                visible: screen.tablet
                implicitHeight: 40
                radius: 8
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)

                LineColumns {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    bold: true
                    productText: qsTr("Products")
                    systemText: qsTr("System Qty")
                    countedText: qsTr("Counted Qty")
                    varianceText: qsTr("Variance")
                }
            }

            Item { Layout.preferredHeight: 0 }
        }

        footer: Item {
            width: lines.width
            height: noLines.visible ? noLines.implicitHeight + 48 : 24

            Label {
                id: noLines
                objectName: "reportNoLines"
                anchors.centerIn: parent
                visible: lines.count === 0
                text: qsTr("No data available")
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }

        delegate: Loader {
            required property var modelData

            x: ResponsiveContext.contentPadding
            width: lines.width - 2 * ResponsiveContext.contentPadding
            sourceComponent: screen.tablet ? tabletRow : phoneCard

            Component {
                id: tabletRow

                Rectangle {
                    objectName: "reportRow"
                    implicitHeight: 44
                    color: modelData.variance.tint

                    LineColumns {
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        productText: modelData.productName
                        systemText: modelData.systemQuantity
                        countedText: modelData.countedQuantity
                        varianceText: "\u200E" + modelData.variance.text
                        varianceColor: modelData.variance.color
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: ResponsiveContext.colors.divider
                    }
                }
            }

            Component {
                id: phoneCard

                Control {
                    objectName: "reportCard"
                    padding: 12
                    background: Rectangle {
                        radius: 12
                        color: ResponsiveContext.colors.card
                        border.width: 1
                        border.color: modelData.variance.matched ? ResponsiveContext.colors.outline
                                                                 : modelData.variance.border
                    }
                    contentItem: ColumnLayout {
                        spacing: 8

                        Label {
                            Layout.fillWidth: true
                            text: modelData.productName
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.weight: Font.Bold
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 16

                            ColumnLayout {
                                spacing: 2
                                Label {
                                    text: qsTr("System Qty")
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                                }
                                Label {
                                    text: modelData.systemQuantity
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                }
                            }
                            ColumnLayout {
                                spacing: 2
                                Label {
                                    text: qsTr("Counted Qty")
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                                }
                                Label {
                                    text: modelData.countedQuantity
                                    color: ResponsiveContext.colors.primary
                                    font.weight: Font.DemiBold
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Label {
                                objectName: "reportVariance"
                                leftPadding: 10
                                rightPadding: 10
                                topPadding: 4
                                bottomPadding: 4
                                text: "\u200E" + modelData.variance.text
                                color: modelData.variance.color
                                font.weight: Font.Bold
                                background: Rectangle {
                                    radius: 8
                                    color: modelData.variance.background
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component HeaderCard: Control {
        Layout.fillWidth: true
        padding: 16
        background: Rectangle {
            radius: 12
            color: ResponsiveContext.colors.card
            border.width: 1
            border.color: ResponsiveContext.colors.outlineVariant
        }
        contentItem: ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                LIcon {
                    name: "assignment"
                    size: 28
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    objectName: "reportReference"
                    Layout.fillWidth: true
                    text: screen.take.reference ?? ""
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                    font.weight: Font.Bold
                }
                LDocumentStatusBadge {
                    objectName: "reportStatus"
                    kind: "stock_take"
                    status: screen.take.status ?? ""
                    size: LDocumentStatusBadge.Medium
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12

                LDocumentStatusBadge {
                    objectName: "reportScope"
                    facts: StockTakeFacts.scopeBadge(screen.take.scopeType ?? "", ResponsiveContext.l10n)
                    size: LDocumentStatusBadge.Medium
                    showsIcon: true
                }
                // The day apart from its label, so that it reads left to right in Arabic too.
                Row {
                    height: parent.children[0].height
                    spacing: 4

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Date") + ":"
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                    Label {
                        objectName: "reportDate"
                        anchors.verticalCenter: parent.verticalCenter
                        text: report.dayText
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }
            Label {
                objectName: "reportNotes"
                Layout.fillWidth: true
                visible: (screen.take.notes ?? "") !== ""
                text: screen.take.notes ?? ""
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
    }

    // The four columns of the tablet's lines and their header: the product widest, the
    // three numbers centred.
    component LineColumns: RowLayout {
        property string productText
        property string systemText
        property string countedText
        property string varianceText
        property color varianceColor: ResponsiveContext.colors.onSurface
        property bool bold: false

        spacing: 8

        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: parent.productText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            font.weight: parent.bold ? Font.Bold : Font.Normal
        }
        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: parent.systemText
            horizontalAlignment: Text.AlignHCenter
            font.weight: parent.bold ? Font.Bold : Font.Normal
        }
        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: parent.countedText
            horizontalAlignment: Text.AlignHCenter
            font.weight: parent.bold ? Font.Bold : Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: parent.varianceText
            horizontalAlignment: Text.AlignHCenter
            color: parent.bold ? ResponsiveContext.colors.onSurface : parent.varianceColor
            font.weight: Font.Bold
        }
    }
}
