import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Assets, liabilities and equity (with the net income carried into it) as of a day, and
// whether assets equal liabilities plus equity to the cent.
Page {
    id: screen

    objectName: "balanceSheetScreen"

    title: qsTr("Balance Sheet")

    readonly property color assetTone: "#1E88E5"
    readonly property color liabilityTone: "#FB8C00"
    readonly property color equityTone: "#8E24AA"

    header: ReportAppBar {
        title: qsTr("Balance Sheet")
        report: BalanceSheet
        asOf: true
    }

    ReportFrameView {
        anchors.fill: parent
        report: BalanceSheet
        noteText: BalanceSheet.unbookedText
        bandText: BalanceSheet.range.asOfText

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

                BalanceBand {
                    Layout.fillWidth: true
                    balanced: BalanceSheet.balanced
                    differenceText: BalanceSheet.differenceText
                }
                ReportSection {
                    objectName: "assetSection"
                    Layout.fillWidth: true
                    heading: qsTr("Assets")
                    iconName: "money"
                    tint: screen.assetTone
                    rows: BalanceSheet.assetRows
                    totalText: BalanceSheet.totalAssetsText
                }
                ReportSection {
                    objectName: "liabilitySection"
                    Layout.fillWidth: true
                    heading: qsTr("Liabilities")
                    iconName: "receipt"
                    tint: screen.liabilityTone
                    rows: BalanceSheet.liabilityRows
                    totalText: BalanceSheet.totalLiabilitiesText
                }
                ReportSection {
                    objectName: "equitySection"
                    Layout.fillWidth: true
                    heading: qsTr("Equity")
                    iconName: "store"
                    tint: screen.equityTone
                    rows: BalanceSheet.equityRows
                    totalText: BalanceSheet.totalEquityText

                    RowLayout {
                        objectName: "netIncomeLine"
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: netIncomeLabel.text + " " + BalanceSheet.netIncomeText
                        Label {
                            id: netIncomeLabel
                            Layout.fillWidth: true
                            Layout.leftMargin: 72
                            text: qsTr("Net Profit/Loss")
                            font.italic: true
                        }
                        Label {
                            text: BalanceSheet.netIncomeText
                            color: BalanceSheet.netIncomeNegative ? "#C62828" : "#2E7D32"
                        }
                    }
                }
                LCard {
                    objectName: "equationCard"
                    Layout.fillWidth: true
                    title: qsTr("Accounting Equation")

                    GridLayout {
                        width: parent.width
                        columns: ResponsiveContext.isTablet ? 5 : 1
                        ReportFigure {
                            centred: true
                            label: qsTr("Assets")
                            amount: BalanceSheet.totalAssetsText
                            tone: screen.assetTone
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: "="
                            font.pixelSize: 20
                        }
                        ReportFigure {
                            centred: true
                            label: qsTr("Liabilities")
                            amount: BalanceSheet.totalLiabilitiesText
                            tone: screen.liabilityTone
                        }
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: "+"
                            font.pixelSize: 20
                        }
                        ReportFigure {
                            centred: true
                            label: qsTr("Equity")
                            amount: BalanceSheet.totalEquityText
                            tone: screen.equityTone
                        }
                    }
                }
            }
        }
    }
}
