import QtQuick
import QtQuick.Controls
import Ledrova.Core

// The dialog LConfirmDialog shows. It gives its answer once: true only from the confirm
// button or Enter (the default action); Cancel, a tap outside, Escape or the back action
// give false.
LDialog {
    id: dialog

    property string message
    property string confirmLabel
    property bool destructive: false
    property color confirmColor: destructive ? Theme.colors.error : Theme.colors.primary
    property var answer: null

    function finish(confirmed) {
        if (answer)
            answer.give(confirmed)
        close()
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    onClosed: if (answer) answer.give(false)

    contentItem: Label {
        objectName: "confirmMessage"
        text: dialog.message
        horizontalAlignment: Text.AlignLeft
        // A word longer than the line (a shop's address, an e-mail) breaks rather than
        // running past the dialog's edge at phone width.
        wrapMode: Text.Wrap
        font.pixelSize: Theme.textTheme.bodyMedium.size
        // The message holds the focus while the dialog is open (PopupFocus).
        Keys.onReturnPressed: dialog.finish(true)
        Keys.onEnterPressed: dialog.finish(true)
    }

    buttons: [
        LTextButton {
            objectName: "confirmCancel"
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.finish(false)
        },
        LTextButton {
            objectName: "confirmAccept"
            text: dialog.confirmLabel !== "" ? dialog.confirmLabel : qsTr("Confirm", "dialog action")
            color: dialog.confirmColor
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.finish(true)
        }
    ]
}
