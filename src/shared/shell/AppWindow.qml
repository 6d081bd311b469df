import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ledrova
import Ledrova.Core

// A top-level window in the active language and theme: Arabic mirrors every child,
// controls take the language's locale, and the Material colours and the Tajawal font come
// from the active theme. Both bindings follow changes at once without remaking anything.
// Pages paint the page background (Material's background); surfaces (cards, bars, dialogs,
// sheets) paint their own colour. Button labels keep their case. The window's own snack bar
// shows what SnackBarHost.announce() says, whichever page asked.
ApplicationWindow {
    width: 1280
    height: 800
    visible: true
    title: "ledrova"

    LayoutMirroring.enabled: LocaleNotifier.isRtl
    LayoutMirroring.childrenInherit: true
    locale: Qt.locale(LocaleNotifier.activeLanguage)
    font.family: Theme.fontFamily
    font.capitalization: Font.MixedCase
    color: Theme.colors.pageBackground
    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.background: Theme.colors.pageBackground
    Material.foreground: Theme.colors.onSurface

    // Escape goes back a page, as the app bar's back button does. An open modal popup takes
    // Escape first: Qt Quick Controls keep window shortcuts from firing behind it.
    Shortcut {
        objectName: "escapeGoesBack"
        sequence: "Esc"
        enabled: {
            Router.rootNavigator.depth
            Router.shellNavigator.depth
            return Router.canPop()
        }
        onActivated: Router.pop()
    }

    LSnackBar {
        id: windowSnack
        objectName: "windowSnackBar"
    }

    Connections {
        target: SnackBarHost
        function onAnnounced(text, kind, durationMs) { windowSnack.show(text, kind, durationMs) }
    }
}
