import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One account's statement over the shared date range: the opening and closing balance, the
// total debit and credit, and a row per line with its running balance. The title comes from
// the route ("Statement" without one).
Page {
    id: screen

    objectName: "accountStatementScreen"

    property string recordId

    AccountStatementState {
        id: statement
        accountId: screen.recordId
    }

    header: LAppBar {
        title: screen.title !== "" ? screen.title : qsTr("Statement")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 8
            spacing: 8

            LButton {
                objectName: "rangeButton"
                Layout.fillWidth: true
                variant: LButton.Outlined
                iconName: "calendar"
                label: AccountStatementRange.hasRange ? AccountStatementRange.rangeText : qsTr("Date Range")
                pressAction: () => startPicker.openAt(AccountStatementRange.hasRange
                                                      ? AccountStatementRange.start
                                                      : AccountStatementRange.latestDay)
            }
            LIconButton {
                objectName: "rangeClearButton"
                visible: AccountStatementRange.hasRange
                iconName: "close"
                iconSize: 18
                iconColor: ResponsiveContext.colors.error
                label: qsTr("Cancel")
                onClicked: AccountStatementRange.clear()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "statementLoading"
                anchors.centerIn: parent
                visible: statement.status === FutureState.Loading && statement.entries.count === 0
                running: visible
            }
            ColumnLayout {
                objectName: "statementError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: statement.status === FutureState.Failed
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Error") + ": " + statement.errorText
                }
                LButton {
                    Layout.alignment: Qt.AlignHCenter
                    variant: LButton.Outlined
                    label: qsTr("Retry")
                    pressAction: () => statement.reload()
                }
            }
            LEmptyState {
                objectName: "statementEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: statement.status === FutureState.Ready && statement.entries.count === 0
                iconName: "receipt"
                title: qsTr("No transactions found")
            }

            ListView {
                id: lines
                objectName: "statementLines"
                anchors.fill: parent
                anchors.rightMargin: linesBar.room
                visible: statement.entries.count > 0 && statement.status !== FutureState.Failed
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: LScrollBar {
                    id: linesBar
                    view: lines
                }
                model: statement.entries

                header: Item {
                    width: lines.width
                    implicitHeight: totals.implicitHeight + 16

                    LCard {
                        id: totals
                        objectName: "statementTotals"
                        x: ResponsiveContext.contentPadding
                        width: parent.width - 2 * ResponsiveContext.contentPadding

                        ColumnLayout {
                            width: parent.width
                            spacing: 8
                            TotalsRow {
                                startLabel: qsTr("Opening Balance")
                                startText: statement.openingBalanceText
                                startName: "openingTotal"
                                endLabel: qsTr("Closing Balance")
                                endText: statement.closingBalanceText
                                endName: "closingTotal"
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: ResponsiveContext.colors.outlineVariant
                            }
                            TotalsRow {
                                startLabel: qsTr("Total Debit")
                                startText: statement.totalDebitText
                                startName: "debitTotal"
                                startColour: "#388E3C"
                                endLabel: qsTr("Total Credit")
                                endText: statement.totalCreditText
                                endName: "creditTotal"
                                endColour: ResponsiveContext.colors.error
                            }
                        }
                    }
                }

                delegate: Column {
                    required property var model
                    required property int index
                    width: lines.width

                    StatementEntryCard {
                        objectName: "statementEntry_" + index
                        width: parent.width
                        entry: model
                    }
                    Rectangle {
                        x: 16
                        width: parent.width - 32
                        height: 1
                        color: Qt.alpha(ResponsiveContext.colors.outlineVariant, 0.2)
                    }
                }
                footer: Item {
                    height: 24
                }
            }
        }
    }

    LDatePickerDialog {
        id: startPicker
        objectName: "rangeStartPicker"
        firstDate: AccountStatementRange.earliestDay
        lastDate: AccountStatementRange.latestDay
        onPicked: date => {
            endPicker.firstDate = date
            endPicker.openAt(AccountStatementRange.hasRange ? AccountStatementRange.end : date)
        }
    }
    LDatePickerDialog {
        id: endPicker
        objectName: "rangeEndPicker"
        lastDate: AccountStatementRange.latestDay
        onPicked: date => AccountStatementRange.setRange(endPicker.firstDate, date)
    }

    // Two halves split by a thin rule: a small faint label over a semi-bold amount each.
    component TotalsRow: RowLayout {
        id: totalsRow

        property string startLabel
        property string startText
        property string startName
        property color startColour: ResponsiveContext.colors.onSurface
        property string endLabel
        property string endText
        property string endName
        property color endColour: ResponsiveContext.colors.onSurface

        Layout.fillWidth: true
        spacing: 8

        Half {
            label: totalsRow.startLabel
            amountText: totalsRow.startText
            amountName: totalsRow.startName
            tone: totalsRow.startColour
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: ResponsiveContext.colors.outlineVariant
        }
        Half {
            label: totalsRow.endLabel
            amountText: totalsRow.endText
            amountName: totalsRow.endName
            tone: totalsRow.endColour
        }
    }

    component Half: ColumnLayout {
        id: half

        property string label
        property string amountText
        property string amountName
        property color tone

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: half.label
            color: ResponsiveContext.colors.onSurfaceVariant
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
        Label {
            objectName: half.amountName
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: half.amountText
            color: half.tone
            font.weight: Font.DemiBold
        }
    }
}
