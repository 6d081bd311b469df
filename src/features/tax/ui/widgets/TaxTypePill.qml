import QtQuick
import QtQuick.Controls
import Ledrova.Core

// "Exclusive" or "Inclusive" on a small tinted pill.
Label {
    property bool inclusive: false

    text: inclusive ? qsTr("Inclusive") : qsTr("Exclusive")
    leftPadding: 8
    rightPadding: 8
    topPadding: 2
    bottomPadding: 2
    font.pixelSize: 11
    font.weight: Font.DemiBold
    background: Rectangle {
        radius: 4
        color: Qt.alpha(parent.color, 0.12)
    }
}
