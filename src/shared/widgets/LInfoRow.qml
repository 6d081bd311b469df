import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// One line of a detail card: an optional icon and the label at the start, the value at the
// end, and an optional item (a badge) after it. The value takes at most 60 % of the row and
// wraps there, so a long number, date or note never runs past the card's edge; the label
// gives way first. Placed by anchors rather than a row layout: a value's limit bound to the
// row's width makes a layout loop and stay at its first, zero width.
Item {
    id: row

    property string iconName
    property string label
    property string value
    property color valueColor: Theme.colors.onSurface
    default property alias trailing: trailingSlot.data

    Layout.fillWidth: true
    implicitWidth: (icon.visible ? icon.width + 8 : 0) + labelText.implicitWidth + 8 + valueText.implicitWidth
                   + (trailingSlot.width > 0 ? trailingSlot.width + 8 : 0)
    implicitHeight: Math.max(labelText.implicitHeight, valueText.visible ? valueText.height : 0,
                             trailingSlot.height, icon.visible ? icon.height : 0)

    LIcon {
        id: icon
        anchors.left: parent.left
        anchors.verticalCenter: labelText.verticalCenter
        visible: row.iconName !== ""
        name: row.iconName
        size: 18
        color: Theme.colors.onSurfaceVariant
    }
    Label {
        id: labelText
        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: icon.visible ? 8 : 0
        anchors.right: valueText.visible ? valueText.left : trailingSlot.left
        anchors.rightMargin: 8
        anchors.top: parent.top
        text: row.label
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        color: Theme.colors.onSurfaceVariant
    }
    Label {
        id: valueText
        objectName: "infoValue"
        anchors.right: trailingSlot.left
        anchors.rightMargin: trailingSlot.width > 0 ? 8 : 0
        anchors.top: parent.top
        width: Math.min(implicitWidth, row.width * 0.6)
        visible: row.value !== ""
        text: row.value
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        font.weight: Font.DemiBold
        color: row.valueColor
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.verticalCenter: labelText.verticalCenter
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
