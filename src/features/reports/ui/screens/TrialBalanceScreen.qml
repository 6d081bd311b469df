import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Every active leaf account with activity or a balance, its net in the debit or the credit
// column by its nature, the totals and whether they agree to the cent.
Page {
    id: screen

    objectName: "trialBalanceScreen"

    title: qsTr("Trial Balance")

    header: ReportAppBar {
        title: qsTr("Trial Balance")
        report: TrialBalance
    }

    ReportFrameView {
        anchors.fill: parent
        report: TrialBalance
        noteText: TrialBalance.unbookedText
        bandText: TrialBalance.range.rangeText

        Label {
            objectName: "trialBalanceEmpty"
            anchors.centerIn: parent
            visible: TrialBalance.rows.length === 0
            text: qsTr("No data available")
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: ResponsiveContext.contentPadding
            visible: TrialBalance.rows.length > 0
            spacing: 12

            BalanceBand {
                Layout.fillWidth: true
                balanced: TrialBalance.balanced
                differenceText: TrialBalance.differenceText
                Label {
                    Layout.alignment: Qt.AlignRight
                    font.pixelSize: 12
                    text: qsTr("Total Debit") + ": " + TrialBalance.totalDebitText
                }
                Label {
                    Layout.alignment: Qt.AlignRight
                    font.pixelSize: 12
                    text: qsTr("Total Credit") + ": " + TrialBalance.totalCreditText
                }
            }

            Flickable {
                id: table
                objectName: "trialBalanceTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: Math.max(width, 560)
                contentHeight: tableColumn.implicitHeight
                flickableDirection: Flickable.HorizontalAndVerticalFlick
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}
                Accessible.role: Accessible.Table
                Accessible.name: qsTr("Trial Balance")

                // A table wider than a phone opens at its start: in Arabic its right edge,
                // where the codes and names stand.
                function showStart() {
                    contentX = ResponsiveContext.isRtl ? Math.max(0, contentWidth - width) : 0
                }
                onContentWidthChanged: showStart()
                onWidthChanged: showStart()

                Column {
                    id: tableColumn
                    width: table.contentWidth

                    TableRow {
                        shaded: true
                        bold: true
                        cells: [qsTr("Account Code"), qsTr("Account Name"), qsTr("Debit"), qsTr("Credit")]
                    }
                    Repeater {
                        model: TrialBalance.rows
                        delegate: TableRow {
                            required property var modelData
                            required property int index
                            objectName: "trialBalanceRow" + index
                            cells: [modelData.code,
                                DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl),
                                modelData.debit, modelData.credit]
                        }
                    }
                    TableRow {
                        objectName: "trialBalanceTotals"
                        shaded: true
                        bold: true
                        cells: ["", qsTr("Total"), TrialBalance.totalDebitText, TrialBalance.totalCreditText]
                    }
                }
            }
        }
    }

    // One line of the table: code, name, then the two numeric columns aligned to the end.
    component TableRow: Rectangle {
        id: tableRow

        property var cells: []
        property bool shaded: false
        property bool bold: false

        width: parent ? parent.width : 0
        implicitHeight: 44
        color: shaded ? ResponsiveContext.colors.chipBackground : "transparent"
        Accessible.role: Accessible.Row
        Accessible.name: cells.filter(cell => cell !== "").join(" ")

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 12
            Repeater {
                model: tableRow.cells
                delegate: Label {
                    required property string modelData
                    required property int index
                    Layout.preferredWidth: index === 1 ? -1 : 110
                    Layout.fillWidth: index === 1
                    horizontalAlignment: index >= 2 ? Text.AlignRight : Text.AlignLeft
                    elide: Text.ElideRight
                    font.bold: tableRow.bold
                    text: modelData
                }
            }
        }
    }
}
