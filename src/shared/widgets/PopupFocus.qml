import QtQuick

// Gives an opened popup the keyboard: its `preferredField` when that shows, else its first
// shown text field (else the popup's content, so Escape still closes it); Tab then moves
// between the popup's own controls only, as a popup is a focus scope that Tab does not leave.
//   Popup { id: sheet; focus: true; PopupFocus { popup: sheet } }
QtObject {
    id: focuser

    property var popup: null
    // The field the user types into first, when it is not the first one (an editor item).
    property Item preferredField: null

    // The first visible, enabled text input below `item`, in the order a reader meets them.
    function firstField(item) {
        if (!item || !item.visible || !item.enabled)
            return null
        if (item.activeFocusOnTab && "cursorPosition" in item && !item.readOnly)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = firstField(item.children[i])
            if (found)
                return found
        }
        return null
    }

    property Connections opening: Connections {
        target: focuser.popup
        function onOpened() {
            const preferred = focuser.preferredField
            const field = preferred && preferred.visible && preferred.enabled
                          ? preferred : focuser.firstField(focuser.popup.contentItem)
            if (field)
                field.forceActiveFocus(Qt.PopupFocusReason)
            else
                focuser.popup.contentItem.forceActiveFocus(Qt.PopupFocusReason)
        }
    }
}
