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
        ShiftController.showLatest()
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

        Label {
            objectName: "noShifts"
            visible: ShiftController.pastShifts.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 24
            text: qsTr("No shifts on this device yet")
            color: Theme.colors.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        ComboBox {
            objectName: "shiftChoice"
            visible: ShiftController.pastShifts.length > 0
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
            // A label at the start and its amount at the end, the title centred; headings and
            // the expected cash in bold, a rule above the expected cash.
            delegate: ColumnLayout {
                id: line

                required property var modelData
                readonly property bool strong: modelData.kind !== "row"

                width: ListView.view.width
                spacing: 4

                Rectangle {
                    visible: line.modelData.kind === "total"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    implicitHeight: 1
                    color: Theme.colors.divider
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: line.modelData.kind === "heading" ? 8 : 0
                    spacing: 12

                    Label {
                        Layout.fillWidth: true
                        text: line.modelData.label
                        font.bold: line.strong
                        font.pixelSize: line.modelData.kind === "title" ? 16 : 14
                        horizontalAlignment: line.modelData.kind === "title" || line.modelData.kind === "subtitle"
                                             ? Text.AlignHCenter : Text.AlignLeft
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        visible: text !== ""
                        text: line.modelData.value
                        font.bold: line.strong
                        horizontalAlignment: Text.AlignRight
                    }
                }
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
            enabled: ShiftController.shownReport.length > 0
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: ShiftController.printReport()
        },
        LTextButton {
            objectName: "shiftReportPdf"
            text: qsTr("Save PDF")
            enabled: ShiftController.shownReport.length > 0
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
