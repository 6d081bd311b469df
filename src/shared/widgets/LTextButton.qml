import QtQuick
import QtQuick.Controls
import Ledrova.Core

// The theme's text button (dialog actions): a label in `color`, primary by default, on no
// background until pressed or hovered. The label keeps its case.
Button {
    id: button
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    property color color: style.foreground
    readonly property var style: Theme.components.textButton

    flat: true
    leftPadding: style.paddingHorizontal
    rightPadding: style.paddingHorizontal
    topPadding: style.paddingVertical
    bottomPadding: style.paddingVertical
    topInset: 0
    bottomInset: 0
    font.pixelSize: style.label.size
    font.weight: style.label.weight
    font.capitalization: Font.MixedCase
    Accessible.name: text

    contentItem: Label {
        text: button.text
        font: button.font
        color: button.enabled ? button.color : Qt.alpha(Theme.colors.onSurface, 0.38)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitHeight: 40
        radius: button.style.radius
        color: button.down ? Qt.alpha(button.color, 0.12)
                           : (button.hovered || button.visualFocus ? Qt.alpha(button.color, 0.08) : "transparent")
    }
}
