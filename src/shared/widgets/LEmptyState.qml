import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// What a list shows when it has nothing: an icon, a title, an optional subtitle, and an
// outlined action button when both actionLabel and action are given.
Item {
    id: empty

    property string iconName: "inbox"
    property string title
    property string subtitle
    property string actionLabel
    property var action: null

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 96

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, empty.width - 64)
        spacing: 0

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: empty.iconName
            size: 64
            strokeWidth: 1.5
            color: Qt.alpha(Theme.colors.onSurface, 0.2)
        }
        Label {
            objectName: "emptyTitle"
            Layout.topMargin: 16
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.title
            font.pixelSize: Theme.textTheme.titleMedium.size
            font.weight: Theme.textTheme.titleMedium.weight
        }
        Label {
            objectName: "emptySubtitle"
            visible: empty.subtitle !== ""
            Layout.topMargin: 8
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.subtitle
            font.pixelSize: Theme.textTheme.bodySmall.size
            color: Theme.colors.onSurfaceVariant
        }
        LButton {
            objectName: "emptyAction"
            visible: empty.actionLabel !== "" && typeof empty.action === "function"
            Layout.topMargin: 24
            Layout.alignment: Qt.AlignHCenter
            variant: LButton.Outlined
            label: empty.actionLabel
            pressAction: empty.action
        }
    }
}
