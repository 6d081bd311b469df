import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The choice of how to print one receipt (PrintDialogs opens it): the A4 page through the
// platform's print dialog, or a search for Bluetooth thermal printers, a tap on a found one
// printing there. While an A4 print runs nothing here reacts; a print that printed closes the
// dialog and says so where the user lands.
LDialog {
    id: dialog

    // Given by PrintDialogs with the receipt.
    property PrintDialogController controller
    readonly property bool a4Printing: !!controller && controller.a4Printing
    readonly property bool scanning: !!controller && controller.scanning
    readonly property bool thermalBusy: !!controller && controller.thermalBusy
    readonly property var printers: controller ? controller.printers : []
    readonly property string errorText: controller ? controller.errorText : ""

    objectName: "printDialog"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    padding: 20
    accessibleName: qsTr("Print Options")
    closePolicy: a4Printing ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Connections {
        target: dialog.controller
        function onPrinted(message) {
            dialog.close()
            SnackBarHost.dismiss()
            SnackBarHost.announce(message, LSnackBar.Success)
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            LIcon {
                name: "printer"
                color: Theme.colors.primary
                size: 24
            }
            Label {
                objectName: "printDialogTitle"
                Layout.fillWidth: true
                text: qsTr("Print Options")
                font.pixelSize: Theme.textTheme.titleMedium.size
                font.weight: Font.Bold
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
            }
            LIconButton {
                objectName: "printDialogClose"
                iconName: "close"
                label: qsTr("Close")
                enabled: !dialog.a4Printing
                onClicked: dialog.close()
            }
        }

        PrintOptionTile {
            objectName: "a4PrinterTile"
            iconName: "document"
            title: qsTr("A4 Printer")
            busy: dialog.a4Printing
            tapAction: dialog.a4Printing ? null : () => dialog.controller.printA4()
        }

        PrintOptionTile {
            objectName: "thermalPrinterTile"
            iconName: "bluetooth"
            title: qsTr("Thermal Printer")
            subtitle: dialog.scanning ? qsTr("Search for printers") : ""
            busy: dialog.scanning || dialog.thermalBusy
            tapAction: dialog.a4Printing || dialog.thermalBusy
                       ? null : () => dialog.controller.searchThermal()
        }

        Rectangle {
            objectName: "foundPrinters"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(printerList.contentHeight, 180)
            visible: dialog.printers.length > 0
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: Theme.colors.outlineVariant

            ListView {
                id: printerList

                anchors.fill: parent
                clip: true
                model: dialog.printers
                delegate: ItemDelegate {
                    required property string modelData
                    required property int index

                    objectName: "foundPrinter_" + index
                    width: ListView.view.width
                    padding: 12
                    text: modelData
                    enabled: !dialog.a4Printing && !dialog.thermalBusy
                    Accessible.name: modelData
                    onClicked: dialog.controller.printOnFound(index)

                    Rectangle {
                        visible: index > 0
                        width: parent.width
                        height: 1
                        color: Theme.colors.divider
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: errorRow.implicitHeight + 20
            visible: dialog.errorText.length > 0
            radius: 8
            color: Qt.alpha(Theme.colors.error, 0.1)

            RowLayout {
                id: errorRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                LIcon {
                    name: "error"
                    color: Theme.colors.error
                    size: 18
                }
                Label {
                    objectName: "printDialogError"
                    Layout.fillWidth: true
                    text: dialog.errorText
                    color: Theme.colors.error
                    font.pixelSize: Theme.textTheme.bodySmall.size
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
            }
        }

        LTextButton {
            objectName: "printDialogSkip"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Skip")
            enabled: !dialog.a4Printing
            onClicked: dialog.close()
        }
    }
}
