import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledrova.Core

// A tab of LTabBar, named by its text, underlined while it is the current one. A text longer
// than its share of a narrow bar wraps onto a second line rather than being cut off.
TabButton {
    id: tab

    Accessible.name: text
    topPadding: 6
    bottomPadding: 6
    // By the text on one line, as the style's own tab: the wrapped label's size never feeds
    // back into the bar's width.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            Math.ceil(oneLine.advanceWidth) + leftPadding + rightPadding)

    TextMetrics {
        id: oneLine
        font: tab.font
        text: tab.text
    }

    contentItem: Label {
        objectName: "tabText"
        text: tab.text
        font: tab.font
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !tab.enabled ? tab.Material.hintTextColor
             : tab.down || tab.checked ? tab.Material.accentColor : tab.Material.foreground
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        visible: tab.checked
        color: ResponsiveContext.colors.primary
    }
}
