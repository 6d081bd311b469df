import QtQuick
import Ledrova.Core

// Shows a navigator's stack: every page stays made (so it keeps its state under the pages
// above it) and only the top one is visible.
Item {
    id: view

    property Navigator navigator: null

    Repeater {
        model: view.navigator

        delegate: Loader {
            required property int index
            required property url screenUrl
            required property var screenProperties

            width: view.width
            height: view.height
            visible: index === view.navigator.depth - 1
            focus: visible
            Component.onCompleted: setSource(screenUrl, screenProperties)
        }
    }
}
