import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A row to choose from (a menu entry, a picker's result): reached by Tab and chosen by
// Enter, Return or Space as well as by a tap; a row taking the focus in a list scrolls
// into sight.
ItemDelegate {
    id: tile

    focusPolicy: Qt.StrongFocus
    // Material's own, but with the row ripple that keeps no buffer of the row's size.
    background: Rectangle {
        implicitHeight: tile.Material.delegateHeight
        color: tile.highlighted ? tile.Material.listHighlightColor : "transparent"
        LRowRipple {
            control: tile
        }
    }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onActiveFocusChanged: {
        if (!activeFocus)
            return
        const view = ListView.view
        if (view)
            view.positionViewAtIndex(view.indexAt(tile.x + 1, tile.y + 1), ListView.Contain)
    }
}
