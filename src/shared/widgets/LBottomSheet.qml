import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A sheet that rises from the bottom of the window over a dimmed page, with a drag handle
// and an optional title; its children are laid out in a column. A tap outside or the
// back action closes it, and so does Escape. Opened, its `focusField` (else its first text
// field) takes the focus and Tab stays inside it. On a wide window it stays 640 wide in the
// middle.
Popup {
    id: sheet

    property string title
    // What a screen reader calls the sheet.
    property string accessibleName: title
    // The editor that takes the focus on opening when it shows, if not the first text field.
    property Item focusField: null
    default property alias content: body.data

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 360
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    // The exit leaves y below the window; bound again, a sheet opened again rises to its place.
    onAboutToShow: y = Qt.binding(() => parent ? parent.height - height : 0)
    height: parent ? Math.min(implicitHeight, parent.height * 0.9) : implicitHeight
    topPadding: 12
    bottomPadding: 24
    leftPadding: 24
    rightPadding: 24

    contentItem: ColumnLayout {
        spacing: 16

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 32
            implicitHeight: 4
            radius: 2
            color: Theme.colors.outline
        }
        Label {
            objectName: "sheetTitle"
            visible: sheet.title !== ""
            Layout.fillWidth: true
            text: sheet.title
            // Explicit, so that it mirrors in Arabic even for a Latin title.
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: Theme.textTheme.titleLarge.size
            font.weight: Theme.textTheme.titleLarge.weight
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
        }
    }

    // Rounded at the top only: the lower corners hang below the window's edge.
    background: Item {
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.components.bottomSheet.topRadius
            color: Theme.components.bottomSheet.background
        }
    }

    Overlay.modal: ModalDim {}

    PopupAccessibleName {
        popup: sheet
        name: sheet.accessibleName
    }

    PopupFocus {
        popup: sheet
        preferredField: sheet.focusField
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 150; easing.type: Easing.InCubic }
    }
}
