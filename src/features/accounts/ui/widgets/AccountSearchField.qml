import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The account picker of the voucher entry screens: a read-only field showing the chosen
// account (the caller holds it) that opens the search sheet; a pick emits
// selected(id, name as shown, code), a dismissed sheet nothing.
AbstractButton {
    id: field

    // "" for nothing chosen; the name shows only while an id is set (a null name as "").
    property string selectedAccountId
    property var selectedAccountName: null
    readonly property bool hasAccount: selectedAccountId !== ""
    readonly property string shownText: hasAccount ? (selectedAccountName ?? "") : qsTr("Select Account")

    signal selected(string accountId, string displayName, string code)

    function openSheet() {
        const sheet = sheetComponent.createObject(field)
        sheet.picked.connect(field.selected)
        sheet.closed.connect(() => sheet.destroy())
        sheet.open()
    }

    implicitHeight: frame.implicitHeight
    Accessible.role: Accessible.ComboBox
    Accessible.name: qsTr("Select Account") + (hasAccount ? ": " + shownText : "")
    onClicked: openSheet()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Component {
        id: sheetComponent
        AccountSearchSheet {}
    }

    contentItem: Item {}
    background: Rectangle {
        id: frame
        implicitHeight: column.implicitHeight + 16
        radius: Theme.components.input.radius
        color: "transparent"
        border.width: field.visualFocus ? 1.5 : 1
        border.color: field.visualFocus ? Theme.colors.primary : Theme.components.input.borderColor

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 8

            ColumnLayout {
                id: column
                Layout.fillWidth: true
                spacing: 0
                Label {
                    Layout.fillWidth: true
                    visible: field.hasAccount
                    text: qsTr("Select Account")
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 11
                    color: Theme.colors.onSurfaceVariant
                }
                Label {
                    objectName: "chosenAccount"
                    Layout.fillWidth: true
                    text: field.shownText
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: field.hasAccount ? Theme.colors.onSurface : Qt.alpha(Theme.colors.onSurface, 0.45)
                }
            }
            LIcon {
                name: "chevronDown"
                size: 20
                color: Theme.colors.onSurfaceVariant
            }
        }
    }
}
