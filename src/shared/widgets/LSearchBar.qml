import QtQuick
import QtQuick.Controls
import Ledrova.Core

// The search field of the list screens. Typing calls searchChanged once, debounceMs
// after the last keystroke, with the text of that moment. The clear button empties the
// field and calls searchChanged("") at once (and again when the delay ends).
TextField {
    id: bar

    property string hint
    property int debounceMs: 300
    property TextController controller: null
    readonly property bool hasText: text !== ""

    signal searchChanged(string text)

    function clear() {
        text = ""
        searchChanged("")
    }

    placeholderText: hint !== "" ? hint : qsTr("Search")
    inputMethodHints: Qt.ImhNoPredictiveText
    Accessible.name: placeholderText
    Accessible.searchEdit: true
    // Padding does not mirror by itself: the search icon's room is at the start, the clear
    // button's at the end.
    readonly property real startRoom: 16 + 28
    readonly property real endRoom: 16 + (hasText ? 28 : 0)
    leftPadding: LayoutMirroring.enabled ? endRoom : startRoom
    rightPadding: LayoutMirroring.enabled ? startRoom : endRoom
    topPadding: 12
    bottomPadding: 12
    topInset: 0
    bottomInset: 0
    onTextChanged: debounce.restart()

    background: Rectangle {
        implicitHeight: 48
        color: Theme.colors.surface
        radius: 24
        border.width: bar.activeFocus ? 1.5 : 1
        border.color: bar.activeFocus ? Theme.colors.primary : Theme.colors.outline
    }

    TextMirror {
        controller: bar.controller
        editor: bar
    }

    Timer {
        id: debounce
        objectName: "searchDebounce"
        interval: bar.debounceMs
        onTriggered: bar.searchChanged(bar.text)
    }

    LIcon {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: Qt.alpha(Theme.colors.onSurface, 0.5)
    }

    LIconButton {
        objectName: "searchClear"
        visible: bar.hasText
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        iconName: "close"
        label: qsTr("Clear search")
        onClicked: bar.clear()
    }
}
