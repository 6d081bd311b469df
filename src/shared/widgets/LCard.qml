import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Ledrova.Core

// A themed card (radius 12, thin border, no outer margin) holding its children in a
// column aligned to the start, with an optional title. With a tapAction the whole card
// answers taps with a ripple.
Control {
    id: card

    property string title
    property var tapAction: null
    default property alias content: body.data

    readonly property bool tappable: typeof tapAction === "function"

    padding: 0
    // A tappable card is reached by Tab and opened with Enter or Space.
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Keys.onReturnPressed: if (tappable) tapAction()
    Keys.onEnterPressed: if (tappable) tapAction()
    Keys.onSpacePressed: if (tappable) tapAction()
    Accessible.name: title
    Accessible.role: tappable ? Accessible.Button : Accessible.Grouping
    Accessible.onPressAction: if (tappable) tapAction()

    contentItem: ColumnLayout {
        spacing: 0

        Label {
            objectName: "cardTitle"
            visible: card.title !== ""
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: card.title
            // Explicit, so that it mirrors in Arabic even for a Latin title.
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: Theme.textTheme.titleMedium.size
            font.weight: Theme.textTheme.titleMedium.weight
            elide: Text.ElideRight
        }
        Item {
            id: body
            objectName: "cardBody"
            Layout.fillWidth: true
            Layout.topMargin: card.title !== "" ? 12 : 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    background: Rectangle {
        color: Theme.components.card.color
        radius: Theme.components.card.radius
        border.width: card.visualFocus ? 2 : Theme.components.card.borderWidth
        border.color: card.visualFocus ? Theme.colors.primary : Theme.components.card.borderColor
        clip: true

        Ripple {
            objectName: "cardRipple"
            visible: card.tappable
            anchors.fill: parent
            clipRadius: parent.radius
            pressed: tap.pressed
            anchor: card
            active: tap.pressed
            color: card.Material.rippleColor
        }
    }

    TapHandler {
        id: tap
        enabled: card.tappable
        onTapped: card.tapAction()
    }
}
