import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A row's background as Material's delegates draw it: its height, the highlight and the press
// ripple of `control`. Qt 6.4's software scene graph keeps, for a ripple without a clip
// radius, a pixmap as wide as the ripple's diagonal: 4 MB for each row of a desktop-wide list.
// One pixel of radius keeps it to a few bytes and looks the same.
Rectangle {
    id: background

    property T.AbstractButton control
    // Off while the row is dragged aside (a swipe).
    property bool rippleEnabled: true

    implicitHeight: control?.Material.delegateHeight ?? 48
    color: control?.highlighted ? control.Material.listHighlightColor : "transparent"

    Ripple {
        anchors.fill: parent
        clipRadius: 1
        clip: visible
        enabled: background.rippleEnabled
        pressed: background.control?.pressed ?? false
        anchor: background.control
        active: enabled && !!background.control
                && (background.control.down || background.control.visualFocus || background.control.hovered)
        color: background.control?.Material.rippleColor ?? "transparent"
    }
}
