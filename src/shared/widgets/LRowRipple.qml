import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// The press ripple of a row (`control`), as Material's delegates draw it, over its parent.
// Qt 6.4's software scene graph keeps, for a ripple without a clip radius, a pixmap as wide
// as the ripple's diagonal: 4 MB for each row of a desktop-wide list. One pixel of radius
// keeps it to a few bytes and looks the same.
Ripple {
    property T.AbstractButton control

    anchors.fill: parent
    clipRadius: 1
    clip: visible
    pressed: control?.pressed ?? false
    anchor: control
    active: enabled && !!control && (control.down || control.visualFocus || control.hovered)
    color: control?.Material.rippleColor ?? "transparent"
}
