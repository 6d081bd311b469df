import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// A tab of the sync log: loading, the error, the empty state or the lines, with
// pull-to-refresh re-reading the queue.
Item {
    id: list

    property var lines: []
    property string emptyIcon
    property string emptyTitle
    property string emptySubtitle
    signal retryRequested(string localEntityId)

    BusyIndicator {
        anchors.centerIn: parent
        visible: SyncLogController.loading
        running: visible
        Accessible.name: qsTr("Loading")
    }

    Label {
        anchors.centerIn: parent
        width: parent.width - 32
        visible: SyncLogController.errorText.length > 0
        text: SyncLogController.errorText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.error
    }

    LEmptyState {
        objectName: "syncLogEmpty"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: !SyncLogController.loading && SyncLogController.errorText.length === 0
                 && list.lines.length === 0
        iconName: list.emptyIcon
        title: list.emptyTitle
        subtitle: list.emptySubtitle
    }

    ListView {
        id: view

        objectName: "syncLogList"
        anchors.fill: parent
        anchors.margins: 16
        visible: list.lines.length > 0
        model: list.lines
        spacing: 8
        clip: true
        ScrollBar.vertical: ScrollBar {}

        delegate: SyncItemTile {
            required property var modelData
            width: ListView.view.width
            line: modelData
            onRetryRequested: localEntityId => list.retryRequested(localEntityId)
        }
    }

    LPullToRefresh {
        anchors.fill: view
        target: view
        onRefreshRequested: SyncLogController.refresh()
    }
}
