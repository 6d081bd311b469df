import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// Shows a navigator's stack: every page stays made (so it keeps its state under the pages
// above it) and only the top one is visible. The bottom page of a stack (what the sidebar and
// the bottom bar open) builds over several frames, so the click that opened it is answered
// with the next frame: until the screen is whole its page shows the route's title and a
// progress indicator, and the half-made screen stays hidden. A page pushed over it builds at
// once, as the screen that pushed it expects.
Item {
    id: view

    property Navigator navigator: null

    Repeater {
        model: view.navigator

        delegate: FocusScope {
            id: page

            required property int index
            required property string routeName
            required property url screenUrl
            required property var screenProperties

            readonly property Item item: screen.item

            width: view.width
            height: view.height
            visible: index === view.navigator.depth - 1
            focus: visible

            Loader {
                id: screen

                anchors.fill: parent
                asynchronous: page.index === 0
                visible: status === Loader.Ready
                focus: true
                Component.onCompleted: setSource(page.screenUrl, page.screenProperties)
            }

            Loader {
                anchors.fill: parent
                active: screen.status === Loader.Loading
                sourceComponent: Page {
                    objectName: "pageBuilding"
                    header: LAppBar {
                        title: PageTitles.titleOf(page.routeName, LocaleNotifier.activeLanguage)
                    }

                    BusyIndicator {
                        anchors.centerIn: parent
                        Accessible.name: qsTr("Loading")
                    }
                }
            }
        }
    }
}
