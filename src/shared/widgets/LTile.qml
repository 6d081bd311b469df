import QtQuick
import QtQuick.Controls

// A row to choose from (a menu entry, a picker's result): reached by Tab and chosen by
// Enter, Return or Space as well as by a tap; a row taking the focus in a list scrolls
// into sight.
ItemDelegate {
    id: tile

    focusPolicy: Qt.StrongFocus
    background: LRowBackground {
        control: tile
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
