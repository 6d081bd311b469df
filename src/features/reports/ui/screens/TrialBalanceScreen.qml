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
        bandText: TrialBalance.range.balancesRangeText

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

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Flickable {
                    id: table
                    objectName: "trialBalanceTable"
                    anchors.fill: parent
                    anchors.rightMargin: tableBar.room
                    // Narrower than 560 (a phone) the columns close up so the amounts stay in
                    // sight; the name takes what is left and wraps onto more lines there.
                    readonly property bool compact: width < 560
                    // The code column there is as wide as the longest word of its heading,
                    // which wraps word by word ("Account" over "Code").
                    readonly property real codeWidth: Math.max(44, Math.ceil(codeHeadingWords.contentWidth))

                    clip: true
                    contentHeight: tableColumn.implicitHeight
                    flickableDirection: Flickable.VerticalFlick
                    ScrollBar.vertical: LScrollBar {
                        id: tableBar
                        view: table
                    }
                    Accessible.role: Accessible.Table
                    Accessible.name: qsTr("Trial Balance")

                    // Laid out a word to a line: its width is the longest word's.
                    Label {
                        id: codeHeadingWords
                        visible: false
                        width: 1
                        wrapMode: Text.WordWrap
                        font.bold: true
                        text: qsTr("Account Code")
                    }

                    Column {
                        id: tableColumn
                        width: table.width

                        TableRow {
                            objectName: "trialBalanceHeading"
                            shaded: true
                            bold: true
                            heading: true
                            cells: [codeHeadingWords.text, qsTr("Account Name"), qsTr("Debit"), qsTr("Credit")]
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
    }

    // One line of the table: code, name, then the two numeric columns aligned to the end.
    component TableRow: Rectangle {
        id: tableRow

        property var cells: []
        property bool shaded: false
        property bool bold: false
        // A heading wraps each of its cells, so none is cut.
        property bool heading: false

        width: parent ? parent.width : 0
        implicitHeight: Math.max(44, line.implicitHeight + 16)
        color: shaded ? ResponsiveContext.colors.chipBackground : "transparent"
        Accessible.role: Accessible.Row
        Accessible.name: cells.filter(cell => cell !== "").join(" ")

        RowLayout {
            id: line
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: table.compact ? 8 : 12
            Repeater {
                model: tableRow.cells
                delegate: Label {
                    required property string modelData
                    required property int index
                    objectName: "tableCell" + index
                    Layout.preferredWidth: index === 1 ? -1 : !table.compact ? 110 : index === 0 ? table.codeWidth : 86
                    Layout.fillWidth: index === 1
                    horizontalAlignment: index >= 2 ? Text.AlignRight : Text.AlignLeft
                    // The name and the headings wrap; the code and the amounts keep to one line.
                    wrapMode: index === 1 || tableRow.heading ? Text.Wrap : Text.NoWrap
                    elide: index === 1 || tableRow.heading ? Text.ElideNone : Text.ElideRight
                    font.bold: tableRow.bold
                    text: modelData
                }
            }
        }
    }
}
