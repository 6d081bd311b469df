import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A row of bars and numbered circles for the steps of a form: done steps filled with a
// check mark, the current one outlined, later ones faint.
ColumnLayout {
    id: indicator

    property int current: 0
    property var labels: []

    spacing: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 3
        Repeater {
            model: indicator.labels.length
            Rectangle {
                required property int index
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: index < indicator.current ? ResponsiveContext.colors.primary
                     : index === indicator.current ? Qt.alpha(ResponsiveContext.colors.primary, 0.5)
                     : Qt.alpha(ResponsiveContext.colors.outline, 0.4)
                Behavior on color { ColorAnimation { duration: 300 } }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: indicator.labels
            ColumnLayout {
                required property int index
                required property string modelData
                readonly property bool done: index < indicator.current
                readonly property bool active: index === indicator.current
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 6

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: 18
                    color: parent.done ? ResponsiveContext.colors.primary
                         : parent.active ? Qt.alpha(ResponsiveContext.colors.primary, 0.1)
                         : Qt.alpha(ResponsiveContext.colors.outline, 0.1)
                    border.width: parent.active ? 2 : 1
                    border.color: parent.done || parent.active ? ResponsiveContext.colors.primary
                                : ResponsiveContext.colors.outline
                    Behavior on color { ColorAnimation { duration: 250 } }

                    LIcon {
                        anchors.centerIn: parent
                        visible: parent.parent.done
                        name: "check"
                        size: 18
                        color: ResponsiveContext.colors.onPrimary
                    }
                    Label {
                        anchors.centerIn: parent
                        visible: !parent.parent.done
                        text: parent.parent.index + 1
                        font.weight: Font.DemiBold
                        color: parent.parent.active ? ResponsiveContext.colors.primary
                             : ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.pixelSize: 12
                    font.weight: parent.active ? Font.Bold : Font.Normal
                    color: parent.active ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
        }
    }
}
