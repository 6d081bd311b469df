import QtQuick
import QtQuick.Controls

// A compact drop-down of {id, label} entries for the bulk product grids, showing its choice
// as a plain label: the style's read-only text field would be one more control.
ComboBox {
    id: box

    textRole: "label"
    font.pixelSize: 13
    contentItem: Label {
        leftPadding: box.mirrored ? 0 : 8
        rightPadding: box.mirrored ? 8 : 0
        text: box.displayText
        font: box.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }
}
