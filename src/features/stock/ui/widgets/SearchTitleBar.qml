import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A title bar whose search icon puts a search field in the title's place; every change of
// the field is reported at once, and closing the search empties it and reports "". Further
// actions follow the search icon.
LAppBar {
    id: bar

    property string screenTitle
    property bool searching: false

    signal searchEdited(string text)

    title: searching ? "" : screenTitle

    TextField {
        id: searchField
        objectName: "titleSearchField"
        visible: bar.searching
        Layout.preferredWidth: Math.max(120, bar.width - 170)
        placeholderText: qsTr("Search")
        background: null
        Accessible.name: placeholderText
        onTextChanged: if (bar.searching) bar.searchEdited(text)
    }
    LIconButton {
        objectName: "searchToggle"
        iconName: bar.searching ? "close" : "search"
        label: bar.searching ? qsTr("Close") : qsTr("Search")
        onClicked: {
            bar.searching = !bar.searching
            if (bar.searching) {
                searchField.forceActiveFocus()
            } else {
                searchField.text = ""
                bar.searchEdited("")
            }
        }
    }
}
