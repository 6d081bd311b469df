import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The bar over the attendance lists: previous, the chosen day or month (a tap opens the date
// picker), next.
Rectangle {
    id: bar

    property bool monthly
    property string label
    property date date
    property date firstDate
    property date lastDate

    signal previousRequested()
    signal nextRequested()
    signal picked(date date)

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
            label: bar.monthly ? qsTr("Previous month") : qsTr("Previous day")
            onClicked: bar.previousRequested()
        }
        AbstractButton {
            objectName: "dateLabel"
            Layout.fillWidth: true
            text: bar.label
            Accessible.name: text
            onClicked: picker.openAt(bar.date)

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
            label: bar.monthly ? qsTr("Next month") : qsTr("Next day")
            onClicked: bar.nextRequested()
        }
    }

    LDatePickerDialog {
        id: picker
        objectName: "attendanceDatePicker"
        firstDate: bar.firstDate
        lastDate: bar.lastDate
        onPicked: date => bar.picked(date)
    }
}
