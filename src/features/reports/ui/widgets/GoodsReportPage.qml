import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The screen of sold or purchased goods: the report frame (date range, refresh, date strip,
// loading, error with Retry), the three totals, a row per line (Enter or a tap opens its
// actions) and the correction of a line of an open document.
Page {
    id: page

    property GoodsReport report: null
    property string heading
    property string valueLabel
    property string valueText
    property string emptyIcon
    property string emptyText
    property string openLabel
    property string editLabel
    property string lockedText
    property string openBadge
    property string closedBadge
    property bool withPrice: false

    readonly property color green: "#2E7D32"

    title: heading

    header: ReportAppBar {
        title: page.heading
        report: page.report
        clearable: false
    }

    ReportFrameView {
        anchors.fill: parent
        report: page.report
        bandText: page.report ? page.report.range.rangeText : ""

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            SummaryStrip {
                Layout.fillWidth: true
                StatChip {
                    objectName: "linesChip"
                    label: qsTr("Lines")
                    value: page.report ? page.report.linesText : ""
                }
                StatChip {
                    objectName: "totalQtyChip"
                    label: qsTr("Total Qty")
                    value: page.report ? page.report.totalQtyText : ""
                    tone: "#1E88E5"
                }
                StatChip {
                    objectName: "totalValueChip"
                    label: page.valueLabel
                    value: page.valueText
                    tone: page.green
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                LEmptyState {
                    objectName: "reportEmpty"
                    anchors.fill: parent
                    visible: page.report !== null && page.report.empty
                    iconName: page.emptyIcon
                    title: page.emptyText
                }
                ListView {
                    id: lines
                    objectName: "reportLines"
                    anchors.fill: parent
                    anchors.margins: ResponsiveContext.contentPadding
                    anchors.rightMargin: ResponsiveContext.contentPadding + linesBar.room
                    visible: page.report !== null && !page.report.empty
                    clip: true
                    model: page.report ? page.report.rows : null
                    ScrollBar.vertical: LScrollBar {
                        id: linesBar
                        view: lines
                    }
                    delegate: LTile {
                        id: row

                        required property int index
                        required property var model

                        objectName: "reportLine" + index
                        width: ListView.view.width
                        Accessible.name: [model.title, model.party, model.documentLine, model.quantityText,
                                          model.priceText, badge.text].filter(part => part !== "").join(", ")
                        onClicked: sheet.show(page.report.rowAt(index))

                        contentItem: RowLayout {
                            spacing: 12
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: row.model.title
                                    font.weight: Font.DemiBold
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: row.model.party
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: row.model.documentLine
                                    color: ResponsiveContext.colors.onSurfaceVariant
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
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
                                Label {
                                    Layout.alignment: Qt.AlignRight
                                    text: row.model.priceText
                                    color: "#1B5E20"
                                }
                                ReportBadge {
                                    id: badge
                                    Layout.alignment: Qt.AlignRight
                                    text: row.model.editable ? page.openBadge : page.closedBadge
                                    tone: row.model.editable ? "#EF6C00" : page.green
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

    GoodsLineSheet {
        id: sheet
        report: page.report
        openLabel: page.openLabel
        editLabel: page.editLabel
        lockedText: page.lockedText
        onEditRequested: line => dialog.edit(line)
    }

    GoodsLineDialog {
        id: dialog
        report: page.report
        withPrice: page.withPrice
        title: page.editLabel
        snack: snack
    }

    LSnackBar {
        id: snack
    }
}
