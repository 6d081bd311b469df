import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// What the sync layer did and what is stuck: Recent (the queue merged with the activity
// log) and Failed (with Retry All, Archive All and a retry on each line). Opened from the
// settings page as a page of its own; `backAction` closes it.
Page {
    id: screen

    objectName: "syncLogScreen"

    property var backAction: () => Router.pop()

    background: Rectangle {
        color: Theme.colors.pageBackground
    }

    header: ColumnLayout {
        spacing: 0

        LAppBar {
            Layout.fillWidth: true
            title: qsTr("Sync Log")
            canGoBack: true
            backAction: screen.backAction
        }

        LTabBar {
            id: tabs

            Layout.fillWidth: true

            LTabButton {
                objectName: "recentTab"
                text: qsTr("Recent", "sync log tab")
                Accessible.name: qsTr("Recent", "sync log tab")
            }
            LTabButton {
                objectName: "failedTab"
                Accessible.name: qsTr("Failed", "sync log tab") + (SyncLogController.failedCount > 0
                                                                  ? " " + SyncLogController.failedCount : "")
                contentItem: RowLayout {
                    spacing: 6

                    Item { Layout.fillWidth: true }
                    Label {
                        text: qsTr("Failed", "sync log tab")
                        color: tabs.currentIndex === 1 ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                    }
                    Rectangle {
                        objectName: "failedCountPill"
                        visible: SyncLogController.failedCount > 0
                        implicitWidth: Math.max(20, countLabel.implicitWidth + 10)
                        implicitHeight: 20
                        radius: 10
                        color: Theme.colors.error

                        Label {
                            id: countLabel

                            anchors.centerIn: parent
                            text: SyncLogController.failedCount
                            font.bold: true
                            font.pixelSize: 11
                            color: Theme.colors.onError
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
    }

    function retryOne(localEntityId) {
        SyncLogController.retryOne(localEntityId)
    }

    function archiveAll() {
        LConfirmDialog.show(screen, qsTr("Archive All"),
                            qsTr("This will archive all failed items. You can view them later for debugging."),
                            qsTr("Archive"), true).then(confirmed => {
            if (confirmed)
                SyncLogController.archiveAll()
        })
    }

    Connections {
        target: SyncLogController

        function onRetryAllDone(count) {
            if (screen.visible)
                snack.show(qsTr("Retry All") + ": " + count)
        }
        function onArchiveDone(count) {
            if (screen.visible)
                snack.show(qsTr("Archive") + ": " + count)
        }
        function onRetryOneDone() {
            if (screen.visible)
                snack.show(qsTr("Syncing..."))
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        SyncLogList {
            objectName: "recentList"
            lines: SyncLogController.recent
            emptyIcon: "refresh"
            emptyTitle: qsTr("No sync activity")
            emptySubtitle: qsTr("Operations from the last hour will appear here")
        }

        ColumnLayout {
            spacing: 0

            RowLayout {
                visible: SyncLogController.failedCount > 0
                Layout.fillWidth: true
                Layout.margins: 16
                Layout.bottomMargin: 0
                spacing: 12

                LButton {
                    objectName: "retryAllButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    iconName: "refresh"
                    label: qsTr("Retry All")
                    pressAction: () => SyncLogController.retryAll()
                }
                LButton {
                    objectName: "archiveAllButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    variant: LButton.Outlined
                    iconName: "archive"
                    color: Theme.colors.error
                    label: qsTr("Archive All")
                    pressAction: () => screen.archiveAll()
                }
            }

            SyncLogList {
                objectName: "failedList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                lines: SyncLogController.failed
                emptyIcon: "check"
                emptyTitle: qsTr("All synced!")
                emptySubtitle: qsTr("No failed operations — everything is up to date")
                onRetryRequested: localEntityId => screen.retryOne(localEntityId)
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
