import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// The title bar of a list searched from it: the toggle at the end opens the search field in
// the title's place with the list's `search` and the focus; closing it empties the field and
// reports searched(""). The field reports what is typed once 300 ms have passed.
// `searchName` names the field, and with "Toggle" the toggle; further actions follow them.
LAppBar {
    id: bar

    property string search
    property string hint
    property string searchName
    property bool searchMode: false

    signal searched(string text)

    function toggleSearch() {
        searchMode = !searchMode
        if (searchMode) {
            field.text = search
            field.forceActiveFocus()
        } else {
            field.text = ""
            searched("")
        }
    }

    titleShown: !searchMode

    LSearchBar {
        id: field
        objectName: bar.searchName
        Layout.fillWidth: true
        visible: bar.searchMode
        hint: bar.hint
        debounceMs: 300
        onSearchChanged: text => bar.searched(text)
    }
    LIconButton {
        objectName: bar.searchName + "Toggle"
        iconName: bar.searchMode ? "close" : "search"
        label: bar.searchMode ? qsTr("Close search") : bar.hint
        onClicked: bar.toggleSearch()
    }
}
