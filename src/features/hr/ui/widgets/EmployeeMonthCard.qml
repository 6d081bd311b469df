import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One employee's month: avatar and name, then the days of each status side by side.
LCard {
    id: card

    property string contactId
    property string name
    // The days of each status, by status value.
    property var counts: ({})

    objectName: "monthCard_" + contactId
    Accessible.name: name

    AttendanceStatuses {
        id: statuses
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ContactAvatar {
                name: card.name
            }
            Label {
                Layout.fillWidth: true
                text: card.name
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: statuses.all

                HrCountChip {
                    required property var modelData
                    objectName: "monthCount_" + modelData.value
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    count: card.counts[modelData.value] ?? 0
                    label: modelData.label
                    tint: modelData.color
                }
            }
        }
    }
}
