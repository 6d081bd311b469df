import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A tab of LTabBar, named by its text, underlined while it is the current one.
TabButton {
    id: tab

    Accessible.name: text

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        visible: tab.checked
        color: ResponsiveContext.colors.primary
    }
}
