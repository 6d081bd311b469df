import QtQuick

// Gives an opened popup the keyboard: its `preferredField` when that shows, else its first
// shown text field (else the popup's content, so Escape still closes it), scrolled into
// view; Tab then moves between the popup's own controls only, as a popup is a focus scope
// that Tab does not leave.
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

    // Scrolls the nearest flickable holding `item` until the item shows whole.
    function reveal(item) {
        for (let view = item.parent; view; view = view.parent) {
            if (!(view instanceof Flickable))
                continue
            const top = item.mapToItem(view.contentItem, 0, 0).y
            const bottom = top + item.height
            if (bottom > view.contentY + view.height)
                view.contentY = Math.min(bottom - view.height, Math.max(0, view.contentHeight - view.height))
            else if (top < view.contentY)
                view.contentY = top
            return
        }
    }

    property Connections opening: Connections {
        target: focuser.popup
        function onOpened() {
            const preferred = focuser.preferredField
            const field = preferred && preferred.visible && preferred.enabled
                          ? preferred : focuser.firstField(focuser.popup.contentItem)
            if (field) {
                field.forceActiveFocus(Qt.PopupFocusReason)
                focuser.reveal(field)
            } else {
                focuser.popup.contentItem.forceActiveFocus(Qt.PopupFocusReason)
            }
        }
    }
}
