import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The large amount field of an entry form (a quick voucher, a supplier payment): the text as
// typed (the caller's controller checks it and gives the reason it is refused), its border in
// the error colour while there is an error, the error and the label "Amount" below. The
// caller holds the text: `text` in, edited(text) out.
ColumnLayout {
    id: field

    property string text
    property string errorText
    property bool autofocus: false
    readonly property Item editor: input

    signal edited(string text)

    spacing: 6
    onTextChanged: if (input.text !== text) input.text = text

    TextField {
        id: input
        objectName: "amountEditor"
        Layout.fillWidth: true
        text: field.text
        placeholderText: "0.00"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        horizontalAlignment: TextInput.AlignHCenter
        font.pixelSize: 32
        font.weight: Font.Bold
        topPadding: 16
        bottomPadding: 16
        topInset: 0
        bottomInset: 0
        Accessible.name: qsTr("Amount")
        Accessible.description: field.errorText
        Component.onCompleted: if (field.autofocus) forceActiveFocus()
        onTextEdited: field.edited(text)
        background: Rectangle {
            radius: 12
            color: Qt.alpha(Theme.colors.primary, 0.04)
            border.width: field.errorText !== "" || input.activeFocus ? 1.5 : 1
            border.color: field.errorText !== "" ? Theme.colors.error
                          : input.activeFocus ? Theme.colors.primary : Theme.colors.outline
        }
    }
    Label {
        objectName: "amountError"
        visible: field.errorText !== ""
        Layout.fillWidth: true
        text: field.errorText
        color: Theme.colors.error
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Label {
        Layout.fillWidth: true
        text: qsTr("Amount")
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.onSurfaceVariant
        font.pixelSize: 12
    }
}
