import Ledrova
import Ledrova.Core

// The root window: the root navigator's pages. A change of language or theme rebinds
// them and keeps every page and its history.
AppWindow {
    NavigatorView {
        objectName: "rootNavigatorView"
        anchors.fill: parent
        navigator: Router.rootNavigator
    }
}
