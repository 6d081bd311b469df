import QtQuick
import QtQuick.Controls
import Ledrova.Core

// Pull-to-refresh over a Flickable (a list view, usually): pulling the content down past
// `threshold` and letting go emits refreshRequested(); a spinner shows at the top while
// `refreshing`. Place it over the flickable (anchors.fill) and point `target` at it.
Item {
    id: pull

    property Flickable target: null
    property bool refreshing: false
    property real threshold: 80
    property bool armed: false
    readonly property real pulled: target ? Math.max(0, -target.verticalOvershoot) : 0

    signal refreshRequested()

    Connections {
        target: pull.target

        function onVerticalOvershootChanged() {
            if (pull.target.dragging && !pull.refreshing)
                pull.armed = pull.pulled >= pull.threshold
        }
        function onDraggingChanged() {
            if (pull.target.dragging || !pull.armed)
                return
            pull.armed = false
            pull.refreshRequested()
        }
    }

    Rectangle {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pull.refreshing ? 16 : Math.min(pull.pulled, pull.threshold) - height
        width: 40
        height: 40
        radius: 20
        visible: pull.refreshing || pull.pulled > 0
        color: Theme.colors.surface
        border.color: Theme.colors.outlineVariant

        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            running: pull.refreshing
            visible: pull.refreshing
        }
        LIcon {
            anchors.centerIn: parent
            visible: !pull.refreshing
            name: "refresh"
            size: 20
            color: pull.armed ? Theme.colors.primary : Theme.colors.onSurfaceVariant
            rotation: Math.min(pull.pulled / pull.threshold, 1) * 270
        }
    }
}
