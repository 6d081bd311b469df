import QtQuick
import QtQuick.Controls

// A small rounded label: the text in `textColor` (the tone by default) on the tone at `tint`.
Label {
    id: pill

    property color tone: "#22C55E"
    property color textColor: tone
    property real tint: 0.12

    leftPadding: 8
    rightPadding: 8
    topPadding: 3
    bottomPadding: 3
    font.pixelSize: 11
    font.bold: true
    color: textColor
    background: Rectangle {
        radius: height / 2
        color: Qt.alpha(pill.tone, pill.tint)
    }
}
