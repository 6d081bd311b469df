import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// The dialog LConfirmDialog shows. It gives its answer once: true only from the confirm
// button; Cancel, a tap outside or the back action give false.
Dialog {
    id: dialog

    property string message
    property string confirmLabel
    property bool destructive: false
    property var answer: null

    function finish(confirmed) {
        if (answer)
            answer.give(confirmed)
        close()
    }

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    onClosed: if (answer) answer.give(false)

    contentItem: Label {
        objectName: "confirmMessage"
        text: dialog.message
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.textTheme.bodyMedium.size
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight

        Button {
            objectName: "confirmCancel"
            flat: true
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.finish(false)
        }
        Button {
            id: confirmButton
            objectName: "confirmAccept"
            flat: true
            text: dialog.confirmLabel !== "" ? dialog.confirmLabel : qsTr("Confirm", "dialog action")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.finish(true)

            contentItem: Label {
                text: confirmButton.text
                font: confirmButton.font
                color: dialog.destructive ? Theme.colors.error : Theme.colors.primary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
