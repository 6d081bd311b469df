import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// The choice of the camera the scanner page shows, for the settings: "First Camera", then
// each camera of this computer; disabled when there is none.
LChoiceBox {
    readonly property bool hasCamera: cameras.hasCamera

    objectName: "cameraBox"
    name: qsTr("Camera")
    model: cameras.choices
    enabled: cameras.hasCamera
    chosenIndex: cameras.currentIndex
    onActivated: index => cameras.choose(index)

    CameraSetting {
        id: cameras
    }
}
