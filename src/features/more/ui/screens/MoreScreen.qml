import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Every module the user may open that the phone bar does not hold, as a grid of cards,
// and sign-out under it.
Page {
    id: screen

    objectName: "moreScreen"

    readonly property real edge: 16
    readonly property real gap: 12
    readonly property int columns: Math.max(1, Math.ceil((content.width - 2 * edge + gap) / (160 + gap)))
    readonly property real cellSize: (content.width - 2 * edge - (columns - 1) * gap) / columns

    ShellMenu {
        id: menu
        kind: ShellMenu.MoreModules
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: LAppBar {
        objectName: "moreAppBar"
        title: qsTr("All Modules")
        scrolledUnder: content.contentY > 0
    }

    Flickable {
        id: content

        objectName: "moreContent"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * screen.edge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: screen.edge
            y: screen.edge
            width: content.width - 2 * screen.edge
            spacing: 24

            GridLayout {
                objectName: "moduleGrid"
                Layout.fillWidth: true
                columns: screen.columns
                columnSpacing: screen.gap
                rowSpacing: screen.gap

                Repeater {
                    model: menu.entries

                    ModuleCard {
                        required property var modelData
                        objectName: "module:" + modelData.path
                        Layout.preferredWidth: screen.cellSize
                        Layout.preferredHeight: screen.cellSize
                        iconName: modelData.iconName
                        label: modelData.label
                        onClicked: menu.open(modelData.path)
                    }
                }
            }

            LButton {
                objectName: "moreLogout"
                Layout.fillWidth: true
                variant: LButton.Outlined
                color: ResponsiveContext.colors.error
                iconName: "logout"
                label: menu.signOutLabel
                Accessible.name: label
                pressAction: () => menu.signOut(screen)
            }
        }
    }
}
