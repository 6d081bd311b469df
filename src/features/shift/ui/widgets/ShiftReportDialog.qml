import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shift report: this device's shifts to choose from (the open one an X report), the
// chosen one's report, and Print and Save PDF.
LDialog {
    id: dialog

    objectName: "shiftReportDialog"

    function start() {
        ShiftController.refresh()
        if (ShiftController.pastShifts.length > 0)
            ShiftController.showReport(ShiftController.pastShifts[0].id)
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    height: Math.min(parent ? parent.height - 32 : 640, 640)
    title: qsTr("Shift Report")

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        ComboBox {
            objectName: "shiftChoice"
            Layout.fillWidth: true
            model: ShiftController.pastShifts
            textRole: "title"
            Accessible.name: qsTr("Shift")
            // A read-only label in place of the style's text field.
            contentItem: Label {
                leftPadding: 12
                rightPadding: 12
                text: parent.displayText
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
            }
            onActivated: index => ShiftController.showReport(ShiftController.pastShifts[index].id)
        }
        ListView {
            objectName: "shiftReportLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: ShiftController.shownReport
            delegate: Label {
                required property string modelData
                width: ListView.view.width
                text: modelData.replace(" | ", "    ")
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
            }
        }
        Label {
            objectName: "shiftReportNotice"
            visible: text !== ""
            Layout.fillWidth: true
            text: ShiftController.notice
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
        }
    }

    buttons: [
        LTextButton {
            objectName: "shiftReportPrint"
            text: qsTr("Print")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: ShiftController.printReport()
        },
        LTextButton {
            objectName: "shiftReportPdf"
            text: qsTr("Save PDF")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: ShiftController.saveReportPdf()
        },
        LTextButton {
            objectName: "shiftReportClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        }
    ]
}
