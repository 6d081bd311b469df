import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import Ledrova
import Ledrova.Core

// The first page: the brand on a slowly turning gradient while the stored sign-in and
// language load; SplashNavigator then opens the next page. The same in both languages.
Item {
    id: screen

    objectName: "splashScreen"

    // The gradient's direction, turning once every 8 s.
    property real angle: 0
    // The glow's breath, 0.4 to 1 and back every 2 s.
    property real pulse: 0.4
    // The logo springs in from 30 % of its size while it fades in.
    property real logoScale: 0.3
    property real logoOpacity: 0

    Accessible.role: Accessible.Pane
    Accessible.name: "Ledrova"

    SplashNavigator {}

    NumberAnimation on angle {
        from: 0
        to: 2 * Math.PI
        duration: 8000
        loops: Animation.Infinite
    }

    SequentialAnimation on pulse {
        loops: Animation.Infinite
        NumberAnimation { from: 0.4; to: 1; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0.4; duration: 2000; easing.type: Easing.InOutQuad }
    }

    Timer {
        interval: 200
        running: true
        onTriggered: logoIn.start()
    }

    ParallelAnimation {
        id: logoIn

        NumberAnimation { target: screen; property: "logoScale"; from: 0.3; to: 1; duration: 1200; easing.type: Easing.OutElastic }
        NumberAnimation { target: screen; property: "logoOpacity"; from: 0; to: 1; duration: 600; easing.type: Easing.InQuad }
    }

    Shape {
        id: background

        anchors.fill: parent

        readonly property real dx: Math.cos(screen.angle) * width / 2
        readonly property real dy: Math.sin(screen.angle) * height / 2

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: background.width / 2 + background.dx
                y1: background.height / 2 + background.dy
                x2: background.width / 2 - background.dx
                y2: background.height / 2 - background.dy
                GradientStop { position: 0; color: "#1E3A8A" }
                GradientStop { position: 0.5; color: "#0D9488" }
                GradientStop { position: 1; color: "#3B82F6" }
            }
            startX: 0
            startY: 0
            PathLine { x: background.width; y: 0 }
            PathLine { x: background.width; y: background.height }
            PathLine { x: 0; y: background.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Item {
            id: logoBlock

            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            opacity: screen.logoOpacity
            scale: screen.logoScale

            // The white glow around the logo: a circle of the logo's size grown by 20 and
            // blurred over 60 more at the pulse's height.
            Shape {
                id: glow

                readonly property real solidRadius: 60 + 20 * screen.pulse
                readonly property real radius: solidRadius + 60 * screen.pulse

                anchors.centerIn: parent
                width: 2 * radius
                height: 2 * radius

                ShapePath {
                    strokeWidth: -1
                    fillGradient: RadialGradient {
                        centerX: glow.radius
                        centerY: glow.radius
                        centerRadius: glow.radius
                        focalX: glow.radius
                        focalY: glow.radius
                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.15) }
                        GradientStop { position: glow.solidRadius / glow.radius; color: Qt.rgba(1, 1, 1, 0.15) }
                        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                    }
                    PathAngleArc {
                        centerX: glow.radius
                        centerY: glow.radius
                        radiusX: glow.radius
                        radiusY: glow.radius
                        sweepAngle: 360
                    }
                }
            }

            AppLogo {
                objectName: "splashLogo"
                anchors.fill: parent
            }
        }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: screen.logoOpacity
            text: "Ledrova"
            color: "white"
            font.pixelSize: 36
            font.weight: Font.Bold
        }

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: screen.logoOpacity * 0.8
            text: "ليدروفا"
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Medium
        }

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: screen.logoOpacity
            width: 32
            height: 32
            running: true
            Material.accent: "white"
        }
    }
}
