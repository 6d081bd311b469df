import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The base of a document detail screen: loading, an error with Retry, not found, and the
// content: what the screen puts in it (its children), the lines (each shown by
// `lineDelegate`, or by its number-less default) and a button per action the status allows.
// DocumentDetail (or a feature's detail derived from it, given as `detail`) asks, runs and
// tells; a removed document leaves the screen.
Page {
    id: screen

    property string recordId
    property string kind
    property DocumentDetail detail: DocumentDetail {
        kind: screen.kind
        documentId: screen.recordId
    }
    property Component lineDelegate: defaultLine
    // A screen that lays out the lines or the actions itself turns these off.
    property bool linesShown: true
    property bool actionsShown: true
    property string notFoundTitle: qsTr("Not found")
    default property alias content: contentColumn.data

    title: screen.detail.label

    header: LAppBar {
        title: screen.title
    }

    Connections {
        target: screen.detail
        function onTold(message, kind, tint) { snack.show(message, kind, undefined, tint) }
        function onRemoved(message) {
            SnackBarHost.announce(message, LSnackBar.Info)
            if (Router.canPop())
                Router.pop()
        }
    }

    LLoadingShimmer {
        objectName: "detailLoading"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        visible: screen.detail.status === FutureState.Loading && !screen.detail.found
        type: LLoadingShimmer.List
        itemCount: 6
    }

    LEmptyState {
        objectName: "detailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: screen.detail.status === FutureState.Failed
        iconName: "error"
        title: qsTr("Error")
        subtitle: screen.detail.errorText
        actionLabel: qsTr("Retry")
        action: () => screen.detail.reload()
    }

    LEmptyState {
        objectName: "detailNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: screen.detail.status === FutureState.Ready && !screen.detail.found
        iconName: screen.detail.icon
        title: screen.notFoundTitle
    }

    Flickable {
        objectName: "detailContent"
        anchors.fill: parent
        visible: screen.detail.found
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            // A refused change says so first, with the server's message, and goes again once
            // the document is corrected or what the server lacked is there; withdrawn, the
            // document goes back to the server's copy, or, never received, is taken back.
            RefusalBox {
                objectName: "documentRefusalBox"
                Layout.fillWidth: true
                message: screen.detail.refusal
                removal: screen.detail.refusedRemoval
                withdrawable: screen.detail.withdrawable
                busy: screen.detail.busy
                onSendAgain: screen.detail.sendAgain()
                onWithdraw: screen.detail.withdraw()
            }

            // A change on its way (made offline, or sent again) until the server takes it.
            Label {
                objectName: "documentWaiting"
                Layout.fillWidth: true
                visible: screen.detail.waiting
                text: qsTr("Waiting to be sent to the server")
                color: ResponsiveContext.colors.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }

            ColumnLayout {
                id: contentColumn
                Layout.fillWidth: true
                spacing: 16
            }

            Repeater {
                objectName: "detailLines"
                model: screen.linesShown ? screen.detail.lines : []
                delegate: Loader {
                    required property var modelData
                    required property int index
                    objectName: "detailLine_" + index
                    Layout.fillWidth: true
                    sourceComponent: screen.lineDelegate
                }
            }

            Flow {
                objectName: "detailActions"
                Layout.fillWidth: true
                visible: screen.actionsShown
                spacing: 8

                Repeater {
                    model: screen.actionsShown ? screen.detail.actions : []
                    LButton {
                        required property var modelData
                        objectName: "action_" + modelData.action
                        label: modelData.label
                        variant: modelData.destructive ? LButton.Outlined : LButton.Primary
                        enabled: !screen.detail.busy
                        pressAction: () => screen.detail.act(modelData.action, screen)
                    }
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }

    Component {
        id: defaultLine
        Label {
            text: parent && parent.modelData ? (parent.modelData.productName ?? parent.modelData.accountName ?? parent.modelData.description ?? "") : ""
            wrapMode: Text.WrapAnywhere
        }
    }
}
