import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Ledrova
import Ledrova.Core

// The barcode page that screens open to read a product code, told who asked (`mode`). It
// shows the camera and closes with the first code read, after a flash, handing the code to
// its opener. Without a camera (or with its access refused) the page only says so, and
// leaving it by the back button hands the opener no code.
Page {
    id: screen

    objectName: "scannerScreen"

    // The route's "mode" query parameter, and the ScanMode it names.
    property string modeName
    readonly property int mode: ScanModes.fromName(modeName)
    // The code read, handed back once the flash has shown.
    property string readCode

    title: qsTr("Barcode Scanner")

    header: LAppBar {
        title: qsTr("Barcode Scanner")
    }

    ScannerPageController {
        id: camera

        videoSink: cameraView.videoSink
        onCodeRead: code => {
            screen.readCode = code
            flash.restart()
        }
    }

    VideoOutput {
        id: cameraView

        objectName: "scannerCamera"
        anchors.fill: parent
        visible: camera.cameraShown
        fillMode: VideoOutput.PreserveAspectCrop
    }

    Label {
        objectName: "scannerHint"
        visible: camera.cameraShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 420)
        text: qsTr("Point the camera at a barcode")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "white"
        style: Text.Outline
        styleColor: "black"
    }

    // The read's flash over the picture.
    Rectangle {
        id: flashCover

        objectName: "scannerFlash"
        anchors.fill: parent
        color: "white"
        opacity: 0
    }

    SequentialAnimation {
        id: flash

        NumberAnimation {
            target: flashCover
            property: "opacity"
            from: 0.85
            to: 0
            duration: 250
        }
        ScriptAction {
            script: Router.pop(screen.readCode)
        }
    }

    ColumnLayout {
        visible: !camera.cameraShown
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 420)
        spacing: 16

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "noCamera"
            size: 64
            strokeWidth: 1.5
            color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.4)
        }
        Label {
            objectName: "scannerUnsupported"
            Layout.fillWidth: true
            // The same English text in both languages.
            text: "Camera scanner is not supported on this platform"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
