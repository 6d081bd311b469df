import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One line of the sync log: what was synced, when, its status, the friendly error of a
// failed change and, on the Failed tab, its retry button; a change there that the server
// refused for good is settled as on its record's card (Send Again, Withdraw), which may be
// gone from the device. The texts come ready from SyncLogController in the active language.
Rectangle {
    id: tile

    property var line: ({ "icon": "", "title": "", "isPull": false, "itemsText": "", "timeAgo": "",
                          "isFailed": false, "statusLabel": "", "badge": "pending", "errorText": "", "noteText": "",
                          "retriesText": "", "canRetry": false, "localEntityId": "", "entityType": "" })
    signal retryRequested(string localEntityId)

    readonly property var badgeStatus: ({ "synced": LStatusBadge.Synced, "failed": LStatusBadge.Failed,
                                          "processing": LStatusBadge.Processing, "pending": LStatusBadge.Pending })
    readonly property color failedTint: Qt.alpha(Theme.colors.error, 0.12)

    implicitHeight: body.implicitHeight + 24
    radius: 12
    color: line.isFailed ? failedTint : Theme.colors.card
    border.width: line.isFailed ? 0 : 1
    border.color: Theme.colors.outlineVariant
    Accessible.role: Accessible.ListItem
    Accessible.name: line.title + ", " + line.statusLabel + ", " + line.timeAgo

    ColumnLayout {
        id: body

        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            LIcon {
                objectName: "syncEntityIcon"
                name: tile.line.icon
                size: 24
                color: Theme.colors.primary
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: tile.line.title
                    font.weight: Font.DemiBold
                    color: Theme.colors.onSurface
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }

                RowLayout {
                    spacing: 4

                    LIcon {
                        name: tile.line.isPull ? "cloudDownload" : "cloudUpload"
                        size: 14
                        color: Theme.colors.onSurfaceVariant
                    }
                    Label {
                        visible: text.length > 0
                        text: tile.line.itemsText
                        font.pixelSize: 12
                        color: Theme.colors.primary
                    }
                    Label {
                        text: tile.line.timeAgo
                        font.pixelSize: 12
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }

            LStatusBadge {
                label: tile.line.statusLabel
                status: tile.badgeStatus[tile.line.badge]
            }
        }

        Label {
            objectName: "syncNote"
            visible: text.length > 0
            Layout.fillWidth: true
            text: tile.line.noteText ?? ""
            color: Theme.colors.onSurfaceVariant
            font.pixelSize: 12
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        RecordRefusal {
            id: refusal
            Layout.fillWidth: true
            entityType: tile.line.entityType ?? ""
            recordId: tile.line.canRetry ? tile.line.localEntityId : ""
            settles: true
        }

        Rectangle {
            visible: tile.line.errorText.length > 0 && !refusal.visible
            Layout.fillWidth: true
            implicitHeight: errorColumn.implicitHeight + 16
            radius: 8
            color: tile.failedTint

            ColumnLayout {
                id: errorColumn

                anchors.fill: parent
                anchors.margins: 8
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    text: tile.line.errorText
                    color: Theme.colors.error
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    visible: text.length > 0
                    text: tile.line.retriesText
                    color: Theme.colors.onSurfaceVariant
                    font.pixelSize: 11
                }
            }
        }

        LTextButton {
            objectName: "retryOneButton"
            visible: tile.line.canRetry && !refusal.visible
            Layout.alignment: Qt.AlignRight
            text: qsTr("Retry", "sync log item")
            Accessible.name: qsTr("Retry", "sync log item") + " " + tile.line.title
            onClicked: tile.retryRequested(tile.line.localEntityId)
        }
    }
}
