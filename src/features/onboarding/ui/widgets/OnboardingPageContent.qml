import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One introduction page: its icon large in a tinted circle, the title and the description.
Item {
    id: page

    property string iconName
    property color accent
    property string title
    property string description

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 440)
        spacing: 20

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 12
            width: 160
            height: 160
            radius: 80
            color: Qt.alpha(page.accent, 0.12)

            LIcon {
                anchors.centerIn: parent
                name: page.iconName
                size: 72
                strokeWidth: 1.6
                color: page.accent
            }
        }
        Label {
            objectName: "onboardingTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.title
            font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
            font.weight: Font.Bold
            color: ResponsiveContext.colors.onSurface
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.description
            lineHeight: 1.2
            font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
