import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The revenue and expense accounts with activity or a balance, their totals and the net
// profit or loss over the chosen days.
Page {
    id: screen

    objectName: "profitLossScreen"

    title: qsTr("Profit & Loss")

    readonly property color profitTone: "#2E7D32"
    readonly property color lossTone: "#C62828"
    readonly property color netTone: ProfitLoss.profit ? profitTone : lossTone

    header: ReportAppBar {
        title: qsTr("Profit & Loss")
        report: ProfitLoss
    }

    ReportFrameView {
        anchors.fill: parent
        report: ProfitLoss
        noteText: ProfitLoss.unbookedText
        bandText: ProfitLoss.range.rangeText

        Flickable {
            id: list
            anchors.fill: parent
            anchors.rightMargin: listBar.room
            clip: true
            contentHeight: content.implicitHeight + 2 * ResponsiveContext.contentPadding + 24
            ScrollBar.vertical: LScrollBar {
                id: listBar
                view: list
            }

            ColumnLayout {
                id: content
                x: ResponsiveContext.contentPadding
                y: ResponsiveContext.contentPadding
                width: list.width - 2 * ResponsiveContext.contentPadding
                spacing: 12

                Rectangle {
                    objectName: "profitLossSummary"
                    Layout.fillWidth: true
                    implicitHeight: summary.implicitHeight + 32
                    radius: 12
                    color: Qt.alpha(screen.netTone, 0.1)
                    border.color: screen.netTone
                    Accessible.role: Accessible.StaticText
                    Accessible.name: netLabel.text + " " + ProfitLoss.netText

                    ColumnLayout {
                        id: summary
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12
                        RowLayout {
                            Layout.fillWidth: true
                            ReportFigure {
                                label: qsTr("Revenue")
                                amount: ProfitLoss.totalRevenueText
                                tone: screen.profitTone
                            }
                            ReportFigure {
                                label: qsTr("Expenses")
                                amount: ProfitLoss.totalExpensesText
                                tone: screen.lossTone
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: ResponsiveContext.colors.outlineVariant
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            LIcon {
                                name: ProfitLoss.profit ? "arrowUp" : "arrowDown"
                                color: screen.netTone
                                size: 22
                            }
                            Label {
                                id: netLabel
                                objectName: "netLabel"
                                Layout.fillWidth: true
                                text: ProfitLoss.profit ? qsTr("Net Profit") : qsTr("Net Loss")
                                font.bold: true
                            }
                            Label {
                                objectName: "netAmount"
                                text: ProfitLoss.netText
                                color: screen.netTone
                                font.bold: true
                                font.pixelSize: 22
                            }
                        }
                    }
                }

                ReportSection {
                    objectName: "revenueSection"
                    Layout.fillWidth: true
                    heading: qsTr("Revenue")
                    iconName: "chart"
                    tint: screen.profitTone
                    rows: ProfitLoss.revenueRows
                    totalLabel: qsTr("Total Revenue")
                    totalText: ProfitLoss.totalRevenueText
                }
                ReportSection {
                    objectName: "expenseSection"
                    Layout.fillWidth: true
                    heading: qsTr("Expenses")
                    iconName: "chart"
                    tint: screen.lossTone
                    rows: ProfitLoss.expenseRows
                    totalLabel: qsTr("Total Expenses")
                    totalText: ProfitLoss.totalExpensesText
                }
            }
        }
    }
}
