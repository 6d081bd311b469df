import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The bar over the attendance lists: previous, the chosen day or month (a tap opens the date
// picker), next.
Rectangle {
    id: bar

    property AttendanceController controller

    implicitHeight: row.implicitHeight + 8
    color: Qt.alpha(ResponsiveContext.colors.primary, 0.06)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8

        LIconButton {
            objectName: "previousDay"
            iconName: "chevronStart"
            label: bar.controller.monthly ? qsTr("Previous month") : qsTr("Previous day")
            onClicked: bar.controller.previous()
        }
        AbstractButton {
            objectName: "dateLabel"
            Layout.fillWidth: true
            text: bar.controller.dateLabel
            Accessible.name: text
            onClicked: picker.openAt(bar.controller.date)

            contentItem: Label {
                text: parent.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                font.weight: Font.DemiBold
            }
        }
        LIconButton {
            objectName: "nextDay"
            iconName: "chevronEnd"
            label: bar.controller.monthly ? qsTr("Next month") : qsTr("Next day")
            onClicked: bar.controller.next()
        }
    }

    LDatePickerDialog {
        id: picker
        objectName: "attendanceDatePicker"
        parent: Overlay.overlay
        firstDate: bar.controller.firstDate
        lastDate: bar.controller.lastDate
        onPicked: date => bar.controller.pick(date)
    }
}
