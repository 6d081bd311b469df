import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// The choice of the camera the scanner page shows, for the settings: "First Camera", then
// each camera of this computer; disabled when there is none.
ComboBox {
    id: box

    readonly property bool hasCamera: cameras.hasCamera

    objectName: "cameraBox"
    model: cameras.choices
    enabled: cameras.hasCamera
    implicitContentWidthPolicy: ComboBox.WidestText
    currentIndex: cameras.currentIndex
    Accessible.name: qsTr("Camera") + ", " + displayText
    // A read-only label in place of the style's text field.
    contentItem: Label {
        leftPadding: 12
        rightPadding: 12
        text: box.displayText
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        color: Theme.colors.onSurface
    }
    onActivated: index => cameras.choose(index)

    CameraSetting {
        id: cameras
    }
}
