import QtQuick
import QtQuick.Controls
import Ledrova.Core

// The modal dialog of every screen, on the theme's dialog settings: surface colour,
// radius 12, the title in the dialog title style at the start. A tap outside, the back
// action or Escape closes it; opened, its first text field takes the focus and Tab stays
// inside it. The title, or `Accessible.name` where there is none, names it.
Dialog {
    id: dialog

    readonly property var style: Theme.components.dialog
    // The action buttons (LTextButton), in the button box at the bottom end.
    property alias buttons: buttonBox.contentData

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // What a screen reader calls the dialog.
    property string accessibleName: title

    PopupAccessibleName {
        popup: dialog
        name: dialog.accessibleName
    }

    PopupFocus {
        popup: dialog
    }

    Overlay.modal: ModalDim {}

    background: Rectangle {
        radius: dialog.style.topRadius
        color: dialog.style.background
    }

    header: Label {
        objectName: "dialogTitle"
        visible: dialog.title !== ""
        text: dialog.title
        padding: 24
        bottomPadding: 0
        // Explicit, so that it mirrors in Arabic even for a Latin title.
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        color: dialog.style.title.color
        font.pixelSize: dialog.style.title.size
        font.weight: dialog.style.title.weight
    }

    footer: DialogButtonBox {
        id: buttonBox
        objectName: "dialogButtons"
        visible: count > 0
        alignment: Qt.AlignRight
        spacing: 8
        padding: 12
        topPadding: 8
        background: null
    }
}
