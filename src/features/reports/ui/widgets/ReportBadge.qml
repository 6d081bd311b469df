import QtQuick
import QtQuick.Controls

// A status pill: its text in its colour on a 12 % tint of it.
Label {
    id: badge

    property color tone

    leftPadding: 8
    rightPadding: 8
    topPadding: 2
    bottomPadding: 2
    color: tone
    font.pixelSize: 11
    font.bold: true
    background: Rectangle {
        radius: 8
        color: Qt.alpha(badge.tone, 0.12)
    }
}
