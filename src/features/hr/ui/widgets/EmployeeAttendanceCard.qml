import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One employee's day: avatar and name, the check-in and check-out times once the day has a
// record, the quick check-in or check-out button, and the five status chips.
LCard {
    id: card

    property string contactId
    property string name
    property string status
    property string checkIn
    property string checkOut
    property bool hasTimes
    property bool showCheckIn
    property bool showCheckOut

    signal statusChosen(string status)
    signal checkInRequested()
    signal checkOutRequested()

    objectName: "attendanceCard_" + contactId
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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "employeeName"
                    Layout.fillWidth: true
                    text: card.name
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                // Each label keeps its own time: one paragraph of both would let a right-to-left
                // language reorder the Latin times and the separator between them.
                Flow {
                    objectName: "attendanceTimes"
                    Layout.fillWidth: true
                    visible: card.hasTimes
                    spacing: 12

                    Repeater {
                        model: [
                            { name: "attendanceCheckIn", label: qsTr("Check In"), time: card.checkIn },
                            { name: "attendanceCheckOut", label: qsTr("Check Out"), time: card.checkOut }
                        ]

                        Label {
                            required property var modelData

                            objectName: modelData.name
                            visible: modelData.time !== ""
                            text: modelData.label + ": " + modelData.time
                            color: ResponsiveContext.colors.onSurfaceVariant
                            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        }
                    }
                }
            }
            LButton {
                objectName: "checkInButton"
                visible: card.showCheckIn
                variant: LButton.Outlined
                color: "#22C55E"
                iconName: "schedule"
                label: qsTr("Check In")
                pressAction: () => card.checkInRequested()
            }
            LButton {
                objectName: "checkOutButton"
                visible: card.showCheckOut
                variant: LButton.Outlined
                color: "#EF4444"
                iconName: "logout"
                label: qsTr("Check Out")
                pressAction: () => card.checkOutRequested()
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8

            Repeater {
                model: statuses.all

                AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: card.status === modelData.value

                    objectName: "statusChip_" + modelData.value
                    text: modelData.label
                    checkable: false
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 6
                    bottomPadding: 6
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.label
                    Accessible.checkable: true
                    Accessible.checked: selected
                    onClicked: card.statusChosen(modelData.value)

                    contentItem: Label {
                        text: chip.text
                        color: chip.selected ? "white" : chip.modelData.color
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                    }
                    background: Rectangle {
                        implicitHeight: 32
                        radius: 16
                        color: chip.selected ? chip.modelData.color : Qt.alpha(chip.modelData.color, 0.12)
                        border.width: chip.visualFocus ? 2 : 0
                        border.color: ResponsiveContext.colors.primary
                    }
                }
            }
        }
    }
}
