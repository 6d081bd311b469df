import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Stands in for a route's screen until that screen exists: the route's name as the title
// and a plain message.
Page {
    id: page

    objectName: "notBuiltPage"

    property string routeName
    property string location

    title: routeName
    padding: ResponsiveContext.contentPadding

    header: LAppBar {
        title: page.routeName
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, 480)
        spacing: 12

        Label {
            objectName: "notBuiltMessage"
            Layout.fillWidth: true
            text: qsTr("This screen is not built yet")
            font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
            font.weight: ResponsiveContext.textTheme.titleMedium.weight
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: page.location
            color: ResponsiveContext.colors.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
