import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The printer settings' rows below the type: the paper width, the fields the chosen transport
// needs, the Bluetooth search, the cash drawer switch and "Print Test Page". Each value is
// stored by PrinterSettings as it changes; what printing or searching ended in goes to
// `reported`.
ColumnLayout {
    id: fields

    signal reported(string message, bool failure)

    readonly property int type: PrinterTypeNotifier.type

    Layout.fillWidth: true
    spacing: 0

    PrinterSetupController {
        id: setup
        onReported: (message, failure) => fields.reported(message, failure)
    }

    SettingsRow {
        iconName: "ruler"
        title: qsTr("Paper Width")

        LChoiceBox {
            objectName: "paperWidthBox"
            name: qsTr("Paper Width")
            model: PrinterSettings.paperWidths.map(width => qsTr("%1 mm").arg(width))
            chosenIndex: PrinterSettings.paperWidths.indexOf(PrinterSettings.paperWidth)
            onActivated: index => PrinterSettings.setPaperWidth(PrinterSettings.paperWidths[index])
        }
    }

    ColumnLayout {
        objectName: "networkPrinterFields"
        visible: fields.type === PrinterType.Network
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 8

        LTextField {
            objectName: "printerHostField"
            Layout.fillWidth: true
            label: qsTr("Printer Address")
            hint: "192.168.1.100"
            leftToRight: true
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            controller: TextController {
                Component.onCompleted: text = PrinterSettings.host
            }
            onEdited: text => PrinterSettings.setHost(text)
        }
        LTextField {
            objectName: "printerPortField"
            Layout.fillWidth: true
            label: qsTr("Printer Port")
            leftToRight: true
            inputMethodHints: Qt.ImhDigitsOnly
            errorText: setup.portError
            controller: TextController {
                Component.onCompleted: text = PrinterSettings.port.toString()
            }
            onEdited: text => setup.commitPort(text)
        }
    }

    SettingsRow {
        objectName: "usbPrinterRow"
        visible: fields.type === PrinterType.Usb
        iconName: "devices"
        title: qsTr("Printer Device")
        subtitle: setup.usbDevices.length === 0 ? qsTr("No USB printer found") : ""

        LChoiceBox {
            objectName: "usbDeviceBox"
            visible: setup.usbDevices.length > 0
            name: qsTr("Printer Device")
            model: setup.usbDevices
            chosenIndex: setup.usbDevices.indexOf(PrinterSettings.devicePath)
            onActivated: index => PrinterSettings.setDevicePath(setup.usbDevices[index])
        }
        LIconButton {
            iconName: "refresh"
            label: qsTr("Refresh")
            onClicked: setup.refreshDevices()
        }
    }

    SettingsRow {
        objectName: "serialPortRow"
        visible: fields.type === PrinterType.Serial
        iconName: "devices"
        title: qsTr("Serial Port")
        subtitle: setup.serialPorts.length === 0 ? qsTr("No serial port found") : ""

        LChoiceBox {
            objectName: "serialPortBox"
            visible: setup.serialPorts.length > 0
            name: qsTr("Serial Port")
            model: setup.serialPorts
            chosenIndex: setup.serialPorts.indexOf(PrinterSettings.serialPort)
            onActivated: index => PrinterSettings.setSerialPort(setup.serialPorts[index])
        }
        LIconButton {
            iconName: "refresh"
            label: qsTr("Refresh")
            onClicked: setup.refreshDevices()
        }
    }
    SettingsRow {
        visible: fields.type === PrinterType.Serial
        iconName: "schedule"
        title: qsTr("Speed")

        LChoiceBox {
            objectName: "serialSpeedBox"
            name: qsTr("Speed")
            model: PrinterSettings.serialSpeeds
            chosenIndex: PrinterSettings.serialSpeeds.indexOf(PrinterSettings.serialSpeed)
            onActivated: index => PrinterSettings.setSerialSpeed(PrinterSettings.serialSpeeds[index])
        }
    }

    SettingsRow {
        objectName: "bluetoothPrinterRow"
        visible: fields.type === PrinterType.Bluetooth
        iconName: "bluetooth"
        title: qsTr("Bluetooth Printer")
        subtitle: PrinterSettings.bluetoothAddress === "" ? qsTr("None")
                  : PrinterSettings.printerName

        LButton {
            objectName: "bluetoothSearchButton"
            variant: LButton.Outlined
            label: qsTr("Search for printers")
            isLoading: setup.searching
            pressAction: () => setup.searchBluetooth()
        }
    }
    Repeater {
        model: fields.type === PrinterType.Bluetooth ? setup.foundPrinters : []

        SettingsRow {
            required property string modelData
            required property int index

            objectName: "foundPrinter_" + index
            dense: true
            iconName: "printer"
            title: modelData
            tapAction: () => setup.chooseFound(index)
        }
    }
    Label {
        objectName: "bluetoothSearchError"
        visible: fields.type === PrinterType.Bluetooth && setup.searchError !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 8
        text: setup.searchError
        color: Theme.colors.error
        font.pixelSize: 12
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    SettingsRow {
        iconName: "inbox"
        title: qsTr("Cash Drawer")
        subtitle: qsTr("Open the drawer after a cash sale")

        Switch {
            objectName: "cashDrawerSwitch"
            checked: CashDrawerNotifier.enabled
            Accessible.name: qsTr("Cash Drawer")
            onToggled: {
                CashDrawerNotifier.toggle()
                checked = Qt.binding(() => CashDrawerNotifier.enabled)
            }
        }
    }

    SettingsRow {
        objectName: "printTestPageRow"
        iconName: "printer"
        title: qsTr("Print Test Page")
        tapAction: () => setup.printTestPage()

        BusyIndicator {
            visible: setup.printing
            Accessible.name: qsTr("Print Test Page")
            running: visible
            implicitWidth: 24
            implicitHeight: 24
        }
    }
}
