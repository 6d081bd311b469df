import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova.Core

// The title bar of every screen: a back button at the start when the page can go back, the
// title, then the actions (the bar's children) at the end. Surface-coloured, flat; a thin
// line appears under it while content scrolls beneath (`scrolledUnder`).
//   header: LAppBar { title: qsTr("Products"); LIconButton { iconName: "add"; label: qsTr("Add") } }
ToolBar {
    id: bar

    property string title
    // False hands the title's room to the actions (a search field in the bar).
    property bool titleShown: true
    // The router's own answer, re-read whenever either stack changes depth.
    property bool canGoBack: {
        Router.rootNavigator.depth
        Router.shellNavigator.depth
        return Router.canPop()
    }
    property var backAction: () => Router.pop()
    property bool scrolledUnder: false
    default property alias actions: actionRow.data

    readonly property var style: Theme.components.appBar

    Material.elevation: 0
    Material.foreground: style.foreground
    // Padding does not mirror by itself.
    leftPadding: mirrored ? ResponsiveContext.contentPadding - 8 : startPadding
    rightPadding: mirrored ? startPadding : ResponsiveContext.contentPadding - 8
    readonly property real startPadding: canGoBack ? 4 : ResponsiveContext.contentPadding
    topPadding: 0
    bottomPadding: 0

    background: Rectangle {
        implicitHeight: 56
        color: bar.style.background

        Rectangle {
            objectName: "appBarScrollLine"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            visible: bar.scrolledUnder
            color: Theme.colors.divider
        }
    }

    contentItem: RowLayout {
        spacing: 4

        LIconButton {
            objectName: "appBarBack"
            visible: bar.canGoBack
            iconName: "arrowBack"
            iconSize: 24
            iconColor: bar.style.foreground
            label: qsTr("Back")
            onClicked: bar.backAction()
        }
        Label {
            objectName: "appBarTitle"
            visible: bar.titleShown
            Layout.fillWidth: true
            Layout.leftMargin: bar.canGoBack ? 4 : 0
            Layout.rightMargin: Layout.leftMargin
            text: bar.title
            // Explicit, so that it mirrors in Arabic even for a Latin title.
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            color: bar.style.title.color
            font.pixelSize: bar.style.title.size
            font.weight: bar.style.title.weight
        }
        RowLayout {
            id: actionRow
            Layout.fillWidth: !bar.titleShown
            spacing: 8
        }
    }
}
