import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One language to choose: a globe in a tinted circle, the language's name and its name in
// the other language. It shrinks a little and takes an accent border while pressed (and
// while it has the keyboard's focus, where Enter or Space chooses it); a tap dragged off
// the card chooses nothing.
AbstractButton {
    id: card

    property string title
    property string subtitle
    property string iconName: "language"
    property color accent: ResponsiveContext.colors.primary

    Accessible.name: title + " — " + subtitle
    padding: 20
    scale: pressed ? 0.95 : 1
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Behavior on scale {
        NumberAnimation { duration: 120 }
    }

    background: Rectangle {
        radius: 16
        color: ResponsiveContext.colors.card
        // The accent border also marks the card the keyboard is on.
        border.width: card.pressed || card.visualFocus ? 2 : 1
        border.color: card.pressed || card.visualFocus ? card.accent : ResponsiveContext.colors.outline
    }

    contentItem: ColumnLayout {
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 56
            height: 56
            radius: 28
            color: Qt.alpha(card.accent, 0.12)

            LIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 28
                color: card.accent
            }
        }
        Label {
            objectName: "languageCardTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            elide: Text.ElideRight
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
            color: ResponsiveContext.colors.onSurface
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.subtitle
            elide: Text.ElideRight
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
