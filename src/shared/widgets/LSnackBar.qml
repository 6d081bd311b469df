import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A floating message at the bottom of the window, coloured by its kind, that goes away by
// itself after its duration. A new message, from this snack bar or any other, replaces the
// one shown, and opening a full-window route closes it (SnackBarHost keeps the time).
//   LSnackBar { id: snack }   ...   snack.show(qsTr("Saved"), LSnackBar.Success)
//   snack.show(qsTr("Approved"), LSnackBar.Success, 3000, "#22C55E")   a tint of the caller's
Popup {
    id: snack

    enum Kind { Info, Success, Warning, Error }

    property string text
    property int kind: LSnackBar.Info
    property int durationMs: 3000
    // A colour of the caller's in place of the kind's (transparent: none), under white text.
    property color tint: "transparent"

    readonly property color backgroundColor: tint.a > 0 ? tint
                                                        : [Theme.isDark ? "#E5E7EB" : "#1F2937",
                                                           StatusColors.darkShade("#22C55E"),
                                                           StatusColors.darkShade("#F59E0B"), Theme.colors.error][kind]
    readonly property color textColor: kind === LSnackBar.Info && Theme.isDark && tint.a === 0 ? "#111827" : "white"

    function show(message, messageKind, duration, messageTint) {
        text = message
        kind = messageKind ?? LSnackBar.Info
        durationMs = duration ?? 3000
        tint = messageTint ?? "transparent"
        open()
        SnackBarHost.shown(snack, durationMs)
    }

    // A page going away takes its snack bar with it: the host must not close it later.
    Component.onDestruction: SnackBarHost.forget(snack)

    parent: Overlay.overlay
    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    margins: 16
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 16 - SnackBarHost.bottomInset : 0
    width: parent ? Math.min(parent.width - 32, 560) : 320
    padding: 14
    leftPadding: 16
    rightPadding: 16

    contentItem: Label {
        objectName: "snackText"
        text: snack.text
        color: snack.textColor
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.textTheme.bodyMedium.size
    }

    background: Rectangle {
        objectName: "snackBackground"
        radius: 8
        color: snack.backgroundColor
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }
}
