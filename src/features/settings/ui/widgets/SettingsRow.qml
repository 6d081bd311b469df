import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A row of a settings card: an icon at the start, the title with an optional subtitle,
// then the row's own controls (its children) at the end. With a tapAction the whole row
// is a button. A divider above every row but a card's first.
ItemDelegate {
    id: row

    property string iconName
    property string title
    property string subtitle
    property color titleColor: Theme.colors.onSurface
    property color iconColor: Theme.colors.onSurfaceVariant
    property var tapAction: null
    property bool dense: false
    default property alias trailing: trailingRow.data

    Layout.fillWidth: true
    hoverEnabled: typeof tapAction === "function"
    enabled: true
    focusPolicy: typeof tapAction === "function" ? Qt.StrongFocus : Qt.NoFocus
    topPadding: dense ? 6 : 12
    bottomPadding: dense ? 6 : 12
    leftPadding: 16
    rightPadding: 16
    Accessible.role: typeof tapAction === "function" ? Accessible.Button : Accessible.StaticText
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    onClicked: if (typeof tapAction === "function") tapAction()
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        color: row.down ? Qt.alpha(Theme.colors.onSurface, 0.08)
                        : row.hovered ? Qt.alpha(Theme.colors.onSurface, 0.04) : "transparent"
        radius: 12

        Rectangle {
            visible: row.parent && row.parent.children[0] !== row
            width: parent.width
            height: 1
            color: Theme.colors.divider
        }
    }

    contentItem: RowLayout {
        spacing: 16

        LIcon {
            visible: row.iconName.length > 0
            name: row.iconName
            color: row.iconColor
            size: row.dense ? 18 : 22
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: row.title
                color: row.titleColor
                font.pixelSize: row.dense ? 13 : 15
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: 12
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }

        RowLayout {
            id: trailingRow

            spacing: 8
        }
    }
}
