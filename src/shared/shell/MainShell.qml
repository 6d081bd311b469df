import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The frame around every page of the shell: from 600 px a sidebar at the start side, below
// it a bottom bar with the sales button in its middle. The page area is one navigator view
// in both layouts, so crossing 600 px while resizing keeps the page and its state.
Item {
    id: shell

    objectName: "mainShell"

    readonly property bool tablet: ResponsiveContext.isTablet
    // Shared by the sidebar's button and the phone's round button.
    readonly property string posLabel: qsTr("Point of Sale")
    readonly property var posAction: () => Router.goNamed("pos")

    MainShellState {
        id: shellState

        onStorageNotice: text => SnackBarHost.announce(text, LSnackBar.Warning, 8000)
    }

    // The phone layout answers every back action itself: back to the dashboard, then an
    // exit hint, then, within 2 s of it, closing.
    Keys.onBackPressed: event => {
        if (shell.tablet) {
            event.accepted = false
            return
        }
        switch (shellState.handleBack()) {
        case MainShellState.ShowExitHint:
            exitHint.show(qsTr("Press again to exit"), LSnackBar.Info, 2000)
            break
        case MainShellState.Exit:
            shellState.closeApplication()
            break
        }
    }

    ShellSidebar {
        id: sidebar

        objectName: "shellSidebar"
        visible: shell.tablet
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: visible ? 260 : 0
        shellState: shellState
        posLabel: shell.posLabel
        posAction: shell.posAction
    }

    // The shop's data cannot be opened: said above every page, with the reason, for as long
    // as the program runs (the file is left as it is).
    Rectangle {
        id: databaseBanner

        objectName: "databaseErrorBanner"
        visible: shellState.databaseError !== ""
        anchors.top: parent.top
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: visible ? bannerRow.implicitHeight + 24 : 0
        color: ResponsiveContext.colors.error

        RowLayout {
            id: bannerRow

            anchors.fill: parent
            anchors.margins: 12
            spacing: 12

            LIcon {
                name: "error"
                size: 20
                color: ResponsiveContext.colors.onError
            }
            Label {
                objectName: "databaseErrorText"
                Layout.fillWidth: true
                text: shellState.databaseError
                wrapMode: Text.Wrap
                color: ResponsiveContext.colors.onError
                font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                Accessible.name: text
            }
        }
    }

    // Signed out (a refused token renewal, Settings' Logout): said above every page until
    // the user signs in again; the page itself stays where it was.
    Rectangle {
        id: signedOutBanner

        objectName: "signedOutBanner"
        visible: shellState.signedOut
        anchors.top: databaseBanner.bottom
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: visible ? signedOutRow.implicitHeight + 16 : 0
        color: Qt.alpha(ResponsiveContext.colors.error, 0.1)

        RowLayout {
            id: signedOutRow

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 12

            LIcon {
                name: "lock"
                size: 20
                color: ResponsiveContext.colors.error
            }
            Label {
                objectName: "signedOutText"
                Layout.fillWidth: true
                text: shellState.signedOutNotice
                wrapMode: Text.Wrap
                color: ResponsiveContext.colors.onSurface
                font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                Accessible.name: text
            }
            LButton {
                objectName: "signedOutSignInButton"
                label: qsTr("Sign In")
                Accessible.name: label
                pressAction: () => Router.goNamed("login")
            }
        }
    }

    // A long full pull (a new device of a big shop): what is being fetched and how far it
    // is, above every page, which stays usable meanwhile.
    Rectangle {
        id: syncProgressBanner

        readonly property var progress: shellState.syncProgress

        objectName: "syncProgressBanner"
        visible: progress.shown
        anchors.top: signedOutBanner.bottom
        anchors.left: sidebar.right
        anchors.right: parent.right
        height: visible ? syncProgressColumn.implicitHeight + 16 : 0
        color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)
        Accessible.role: Accessible.StatusBar
        Accessible.name: progress.title ?? ""

        ColumnLayout {
            id: syncProgressColumn

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                LIcon {
                    name: "sync"
                    size: 18
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    objectName: "syncProgressTitle"
                    Layout.fillWidth: true
                    text: syncProgressBanner.progress.title ?? ""
                    elide: Text.ElideRight
                    color: ResponsiveContext.colors.onSurface
                    font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                    font.weight: Font.DemiBold
                    Accessible.name: text
                }
                Label {
                    objectName: "syncProgressDetail"
                    text: syncProgressBanner.progress.detail ?? ""
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    Accessible.name: text
                }
            }
            ProgressBar {
                objectName: "syncProgressBar"
                Layout.fillWidth: true
                indeterminate: syncProgressBanner.progress.indeterminate ?? true
                value: syncProgressBanner.progress.value ?? 0
                Accessible.name: syncProgressBanner.progress.detail ?? ""
            }
            Label {
                objectName: "syncProgressNote"
                Layout.fillWidth: true
                text: syncProgressBanner.progress.note ?? ""
                wrapMode: Text.Wrap
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                Accessible.name: text
            }
        }
    }

    NavigatorView {
        objectName: "shellPages"
        anchors.top: syncProgressBanner.bottom
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        anchors.bottomMargin: bottomBar.visible ? bottomBar.rise : 0
        anchors.left: sidebar.right
        anchors.right: parent.right
        navigator: Router.shellNavigator
    }

    PhoneBottomBar {
        id: bottomBar

        objectName: "phoneBottomBar"
        visible: !shell.tablet
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        shellState: shellState
        posLabel: shell.posLabel
        posAction: shell.posAction
    }

    // Snack bars stand above the phone's bottom bar; a page covering the shell hides the bar.
    Binding {
        target: SnackBarHost
        property: "bottomInset"
        value: bottomBar.visible ? bottomBar.height + bottomBar.rise : 0
    }
    Component.onDestruction: SnackBarHost.bottomInset = 0

    LSnackBar {
        id: exitHint
    }
}
