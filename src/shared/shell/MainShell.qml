import QtQuick
import Ledrova
import Ledrova.Core

// The frame around the shell's pages. For now it holds only the page area: the shell
// navigator's stack.
Item {
    NavigatorView {
        anchors.fill: parent
        navigator: Router.shellNavigator
    }
}
