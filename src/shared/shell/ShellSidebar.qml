import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The tablet and desktop navigation, 260 wide at the start side: the brand, who is signed
// in and the sync state; the sales button for those allowed; the pages the user may open;
// sign-out at the bottom.
Rectangle {
    id: sidebar

    property MainShellState shellState
    property string posLabel
    property var posAction

    color: ResponsiveContext.colors.surface

    ShellMenu {
        id: menu
        kind: ShellMenu.Sidebar
    }

    // The line between the sidebar and the page.
    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        color: ResponsiveContext.colors.divider
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: 1
        spacing: 0

        ColumnLayout {
            objectName: "sidebarHeader"
            Layout.fillWidth: true
            Layout.margins: 20
            Layout.bottomMargin: 16
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                AppLogo {
                    objectName: "sidebarLogo"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                }
                Label {
                    objectName: "sidebarTitle"
                    Layout.fillWidth: true
                    text: "ledrova"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: ResponsiveContext.colors.onSurface
                    font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                    font.weight: Font.Bold
                }
            }
            Label {
                objectName: "sidebarUserName"
                Layout.fillWidth: true
                visible: menu.userName !== ""
                text: menu.userName
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
            }
            SyncStatusRow {
                objectName: "syncStatusRow"
                Layout.fillWidth: true
                count: sidebar.shellState?.pendingSyncCount ?? 0
                failed: sidebar.shellState?.syncFailed ?? false
                running: sidebar.shellState?.syncRunning ?? false
                runningText: sidebar.shellState?.syncRunningText ?? ""
                refused: sidebar.shellState?.refusedCount ?? 0
            }
        }

        LButton {
            objectName: "sidebarPosButton"
            visible: menu.showsPosButton
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            label: sidebar.posLabel
            iconName: "pointOfSale"
            Accessible.name: label
            pressAction: sidebar.posAction
        }

        Rectangle {
            visible: menu.showsPosButton
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.divider
        }

        ListView {
            id: entryList

            objectName: "sidebarEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            topMargin: 8
            bottomMargin: 8
            spacing: 2
            boundsBehavior: Flickable.StopAtBounds
            model: menu.entries
            ScrollBar.vertical: ScrollBar {}

            delegate: SidebarTile {
                required property var modelData
                x: 12
                width: entryList.width - 24
                objectName: "sidebarEntry:" + modelData.path
                iconName: modelData.iconName
                label: modelData.label
                current: (sidebar.shellState?.currentSidebarPath ?? "") === modelData.path
                onClicked: menu.open(modelData.path)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.divider
        }

        SidebarTile {
            objectName: "sidebarLogout"
            Layout.fillWidth: true
            Layout.margins: 12
            iconName: "logout"
            label: menu.signOutLabel
            destructive: true
            onClicked: menu.signOut(sidebar)
        }
    }
}
