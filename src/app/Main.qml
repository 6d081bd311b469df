import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

ApplicationWindow {
    id: root

    width: 1280
    height: 800
    visible: true
    title: "ledrova"

    NavigatorView {
        anchors.fill: parent
        navigator: Router.rootNavigator
    }
}
