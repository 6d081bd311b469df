import QtQuick
import QtQuick.Controls
import Ledrova.Core

// The floating action button of a screen, at the bottom end of its parent (the page), on
// the theme's floating button style: the icon alone, or with `extended` the label beside
// it. `label` is its accessible name, and its tooltip while the label is not shown.
RoundButton {
    id: fab

    property string label
    property string iconName: "add"
    property bool extended: false
    readonly property var style: Theme.components.floatingActionButton

    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.margins: 16
    width: extended ? implicitWidth : 56
    height: 56
    leftPadding: extended ? 16 : 0
    rightPadding: extended ? 20 : 0
    text: label
    Accessible.name: label
    // Enter and Return act like Space on a focused button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    ToolTip.text: label
    ToolTip.visible: hovered && !extended

    background: Rectangle {
        radius: fab.style.radius
        color: fab.down ? Qt.darker(fab.style.background, 1.1) : fab.style.background
    }
    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8

            LIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: fab.iconName
                color: fab.style.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: fab.extended
                text: fab.label
                color: fab.style.foreground
                font.pixelSize: ResponsiveContext.textTheme.labelLarge.size
                font.weight: Font.DemiBold
            }
        }
    }
}
