import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The phone navigation: Home, Orders (with the pending-orders badge), a gap, Accounts and
// More, none of them filtered, and the round sales button in a notch over the gap.
Item {
    id: bar

    property MainShellState shellState
    property string posLabel
    property var posAction

    readonly property real barHeight: 64
    readonly property real buttonSize: 60
    readonly property real centreGap: 48
    // How far the notch round the button rises above the bar: pages end this much higher,
    // so the button never covers their last control (a full-width button at the end).
    readonly property real rise: (buttonSize + 12) / 2 - 6

    implicitHeight: barHeight

    // The bar's surface with a soft shadow along its top edge.
    Rectangle {
        anchors.fill: parent
        color: Theme.components.bottomNavigation.background

        Rectangle {
            anchors.bottom: parent.top
            width: parent.width
            height: 6
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, Theme.isDark ? 0.35 : 0.07) }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: ResponsiveContext.colors.divider
        }
    }

    // The notch: a ring of page colour round the button, cut into the bar.
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: 6
        width: bar.buttonSize + 12
        height: width
        radius: width / 2
        color: ResponsiveContext.colors.pageBackground
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.shellState?.phoneTabs ?? []

            delegate: AbstractButton {
                id: tab

                required property var modelData
                required property int index

                readonly property bool selected: bar.shellState?.phoneTabIndex === index
                readonly property color tint: selected ? Theme.components.bottomNavigation.selected
                                                       : Theme.components.bottomNavigation.unselected
                readonly property string badge: index === 1 ? bar.shellState.pendingOrdersBadge : ""

                objectName: "phoneTab:" + modelData.path
                // Four tabs of one width; the gap under the round button after the second.
                Layout.preferredWidth: (bar.width - bar.centreGap) / 4
                Layout.minimumWidth: 0
                Layout.fillHeight: true
                Layout.rightMargin: index === 1 ? bar.centreGap : 0
                text: modelData.label
                Accessible.name: badge === "" ? modelData.label : modelData.label + " (" + badge + ")"
                Accessible.role: Accessible.PageTab
                Accessible.checked: selected
                onClicked: bar.shellState.openTab(index)

                background: Item {
                    Rectangle {
                        objectName: "selectedBar"
                        visible: tab.selected
                        anchors.top: parent.top
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 28
                        height: 3
                        radius: 1.5
                        color: tab.tint
                    }
                }

                contentItem: ColumnLayout {
                    spacing: 4

                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 6
                        implicitWidth: 24
                        implicitHeight: 24

                        LIcon {
                            anchors.fill: parent
                            name: tab.modelData.iconName
                            strokeWidth: tab.selected ? 2.4 : 1.8
                            color: tab.tint
                        }
                        Rectangle {
                            objectName: tab.index === 1 ? "ordersBadge" : ""
                            visible: tab.badge !== ""
                            anchors.horizontalCenter: parent.right
                            anchors.verticalCenter: parent.top
                            anchors.horizontalCenterOffset: tab.mirrored ? -2 : 2
                            height: 16
                            width: Math.max(height, badgeText.implicitWidth + 8)
                            radius: height / 2
                            color: ResponsiveContext.colors.error

                            Label {
                                id: badgeText
                                objectName: tab.index === 1 ? "ordersBadgeText" : ""
                                anchors.centerIn: parent
                                text: tab.badge
                                color: ResponsiveContext.colors.onError
                                font.pixelSize: 10
                                font.weight: Font.Bold
                            }
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.modelData.label
                        elide: Text.ElideRight
                        color: tab.tint
                        font.pixelSize: ResponsiveContext.textTheme.labelMedium.size
                        font.weight: tab.selected ? Font.Bold : Font.Medium
                    }
                }
            }
        }
    }

    RoundButton {
        objectName: "phonePosButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: 6
        width: bar.buttonSize
        height: bar.buttonSize
        padding: 0
        text: bar.posLabel
        display: AbstractButton.IconOnly
        Accessible.name: bar.posLabel
        onClicked: bar.posAction()

        background: Rectangle {
            radius: width / 2
            color: parent.down ? Qt.darker(Theme.components.floatingActionButton.background, 1.1)
                               : Theme.components.floatingActionButton.background
        }
        contentItem: Item {
            LIcon {
                anchors.centerIn: parent
                name: "pointOfSale"
                size: 26
                color: Theme.components.floatingActionButton.foreground
            }
        }
    }
}
