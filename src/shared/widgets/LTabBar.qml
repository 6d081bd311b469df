import QtQuick
import QtQuick.Controls

// A tab bar whose tabs (LTabButton) draw their own underline: the style's sliding underline
// does not follow a mirrored layout and stays under the wrong tab right to left.
TabBar {
    id: bar

    contentItem: ListView {
        model: bar.contentModel
        currentIndex: bar.currentIndex
        orientation: ListView.Horizontal
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
    }
}
