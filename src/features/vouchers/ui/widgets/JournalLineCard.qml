import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The card of the journal entry's line at `lineIndex` (cards are matched to lines by position):
// its number, a remove button while `removable`, the account, the debit and credit fields and
// the line's description. Every edit goes to the form; when the line changes under it (a
// removal moved another line up, the other side was emptied) each field follows the line,
// leaving alone a text that already denotes the line's value, so typing 1 then 2 gives 12.
LCard {
    id: card

    property int lineIndex
    property JournalEntryController form: null
    readonly property var line: form ? form.entry.lines[lineIndex] ?? ({}) : ({})
    readonly property bool removable: form !== null && form.lineCount > 2
    // The line the fields last followed.
    property var shownLine: line

    function follow() {
        const before = shownLine
        // The editors' own texts: a field's `text` may not have heard of the keystroke yet.
        debitField.editor.text = VoucherEntryFacts.followedFieldText(before.debit ?? 0, line.debit ?? 0,
                                                                     debitField.editor.text)
        creditField.editor.text = VoucherEntryFacts.followedFieldText(before.credit ?? 0, line.credit ?? 0,
                                                                      creditField.editor.text)
        if ((line.description ?? "") !== descriptionField.editor.text)
            descriptionField.editor.text = line.description ?? ""
        shownLine = line
    }

    objectName: "journalLine_" + lineIndex
    Layout.fillWidth: true
    title: ""
    Accessible.name: "#" + (lineIndex + 1)
    onLineChanged: if (debitField.editor) follow()
    Component.onCompleted: {
        debitField.editor.text = VoucherEntryFacts.fieldTextOf(line.debit ?? 0)
        creditField.editor.text = VoucherEntryFacts.fieldTextOf(line.credit ?? 0)
        descriptionField.editor.text = line.description ?? ""
        shownLine = line
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "lineNumber"
                text: "#" + (card.lineIndex + 1)
                font.weight: Font.Bold
                color: Theme.colors.primary
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                background: Rectangle {
                    radius: 6
                    color: Qt.alpha(Theme.colors.primary, 0.1)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            LIconButton {
                objectName: "removeLine_" + card.lineIndex
                visible: card.removable
                iconName: "delete"
                iconColor: Theme.colors.error
                label: qsTr("Remove Line")
                ToolTip.visible: hovered
                ToolTip.text: label
                onClicked: card.form.entry.removeLine(card.lineIndex)
            }
        }
        AccountSearchField {
            objectName: "lineAccount_" + card.lineIndex
            Layout.fillWidth: true
            selectedAccountId: card.line.accountId ?? ""
            selectedAccountName: card.line.accountName ?? ""
            onSelected: (accountId, displayName, code) => card.form.chooseAccount(card.lineIndex, accountId, displayName,
                                                                                   code)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            LTextField {
                id: debitField
                objectName: "lineDebit_" + card.lineIndex
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Debit")
                hint: "0.00"
                prefixIconName: "arrowDown"
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: NumberCheck.amountError(text)
                onEdited: text => card.form.setDebitText(card.lineIndex, text)
            }
            LTextField {
                id: creditField
                objectName: "lineCredit_" + card.lineIndex
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: qsTr("Credit")
                hint: "0.00"
                prefixIconName: "arrowUp"
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                errorText: NumberCheck.amountError(text)
                onEdited: text => card.form.setCreditText(card.lineIndex, text)
            }
        }
        LTextField {
            id: descriptionField
            objectName: "lineDescription_" + card.lineIndex
            Layout.fillWidth: true
            hint: qsTr("Line description (optional)")
            onEdited: text => card.form.setLineDescription(card.lineIndex, text)
        }
    }
}
