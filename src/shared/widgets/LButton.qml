import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova.Core

// The button of every screen: filled (Primary) or outlined, with an optional leading icon
// and colour. No pressAction, or isLoading, disables it; while loading a 20 x 20 spinner
// takes the place of label and icon.
Button {
    id: button

    enum Variant { Primary, Outlined }

    property string label
    property var pressAction: null
    property bool isLoading: false
    property bool fullWidth: false
    property int variant: LButton.Primary
    property string iconName
    property color color: "transparent"

    readonly property bool hasColor: color.a > 0
    readonly property var style: variant === LButton.Primary ? Theme.components.filledButton
                                                             : Theme.components.outlinedButton
    readonly property color foregroundColor: {
        if (!enabled && !isLoading)
            return Qt.alpha(Theme.colors.onSurface, 0.38)
        if (variant === LButton.Primary)
            return hasColor ? "white" : style.foreground
        return hasColor ? color : style.foreground
    }

    text: label
    Accessible.name: label
    // Qt 6.4 has no busy state for accessibility: a loading button says so in its description.
    Accessible.description: isLoading ? qsTr("Loading") : ""
    enabled: !isLoading && typeof pressAction === "function"
    onClicked: pressAction()
    // Enter and Return act like Space on a focused control.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Layout.fillWidth: fullWidth
    width: fullWidth && parent ? parent.width : implicitWidth
    leftPadding: style.paddingHorizontal
    rightPadding: style.paddingHorizontal
    topPadding: style.paddingVertical
    bottomPadding: style.paddingVertical
    topInset: 0
    bottomInset: 0
    font.pixelSize: style.label.size
    font.weight: style.label.weight

    contentItem: Item {
        implicitWidth: button.isLoading ? spinner.width : row.implicitWidth
        implicitHeight: Math.max(row.implicitHeight, spinner.height)

        BusyIndicator {
            id: spinner
            objectName: "spinner"
            anchors.centerIn: parent
            width: 20
            height: 20
            padding: 0
            visible: button.isLoading
            running: visible
            Material.accent: button.variant === LButton.Primary ? Theme.colors.onPrimary
                                                                : (button.hasColor ? button.color : Theme.colors.primary)
        }
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !button.isLoading

            LIcon {
                objectName: "buttonIcon"
                visible: button.iconName !== ""
                name: button.iconName
                size: 18
                color: labelText.color
            }
            Label {
                id: labelText
                objectName: "buttonLabel"
                text: button.label
                font: button.font
                color: button.foregroundColor
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        objectName: "buttonBackground"
        implicitHeight: 44
        radius: button.style.radius
        color: {
            if (button.variant === LButton.Outlined)
                return button.down ? Qt.alpha(button.foregroundColor, 0.12) : "transparent"
            const base = button.hasColor ? button.color : button.style.background
            return button.enabled || button.isLoading ? (button.down ? Qt.darker(base, 1.1) : base)
                                                      : Qt.alpha(Theme.colors.onSurface, 0.12)
        }
        // The keyboard's focus shows as a ring in the text colour of the page.
        border.width: button.visualFocus ? 2
                      : button.variant === LButton.Outlined ? (button.hasColor ? 1 : Math.max(1, button.style.borderWidth)) : 0
        border.color: button.visualFocus ? Theme.colors.onSurface
                      : button.variant === LButton.Outlined && button.hasColor ? button.color
                      : (button.style.borderColor.a > 0 ? button.style.borderColor : Theme.colors.outline)
    }
}
