import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A titled group of accounts: a row each (code, name, amount), "No data available" when
// there is none, extra lines (children) after the rows, then the total in the section colour.
LCard {
    id: section

    property string heading
    property string iconName
    property color tint
    property var rows: []
    property string totalLabel: qsTr("Total")
    property string totalText
    default property alias extra: extras.data

    Accessible.name: heading

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            spacing: 8
            LIcon {
                name: section.iconName
                color: section.tint
                size: 22
            }
            Label {
                text: section.heading
                color: section.tint
                font.bold: true
                font.pixelSize: 16
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        Label {
            visible: section.rows.length === 0
            text: qsTr("No data available")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        Repeater {
            model: section.rows
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Accessible.role: Accessible.Row
                Accessible.name: modelData.code + " " + nameLabel.text + " " + modelData.amount
                Label {
                    Layout.preferredWidth: 64
                    text: modelData.code
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: 12
                }
                Label {
                    id: nameLabel
                    Layout.fillWidth: true
                    // Explicit, so that a Latin name stands at the start in Arabic too.
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    text: DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl)
                }
                Label {
                    text: modelData.amount
                }
            }
        }
        ColumnLayout {
            id: extras
            Layout.fillWidth: true
            spacing: 8
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: section.totalLabel
                font.bold: true
            }
            Label {
                objectName: "sectionTotal"
                text: section.totalText
                color: section.tint
                font.bold: true
            }
        }
    }
}
