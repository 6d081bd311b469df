import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Stands in for a route's screen until that screen exists: the page's menu label in the
// active language as the title (a generic one for a route no menu opens) and a plain
// message with the location.
Page {
    id: page

    objectName: "notBuiltPage"

    property string routeName
    property string location

    title: PageTitles.titleOf(routeName, LocaleNotifier.activeLanguage) || qsTr("Coming soon")
    padding: ResponsiveContext.contentPadding

    header: LAppBar {
        objectName: "notBuiltTitle"
        title: page.title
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
