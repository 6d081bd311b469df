import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Stands in for a route's screen until that screen exists.
Page {
    id: page

    property string routeName
    property string location

    title: routeName

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(page.width - 32, 480)
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("This screen is not built yet")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: page.routeName
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: page.location
            opacity: 0.6
            horizontalAlignment: Text.AlignHCenter
            // A location is a path: it reads left to right in both languages.
            LayoutMirroring.enabled: false
        }
    }
}
