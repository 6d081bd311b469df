import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// What the cash drawer and the receipt printer failed to do after a sale, each on a line of
// its own, until the cashier dismisses it or prints the receipt again.
Rectangle {
    id: banner

    objectName: "printoutFailures"
    visible: SalePrintout.failures.length > 0
    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: Theme.colors.surface
    border.color: Theme.colors.error
    border.width: 1

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        LIcon {
            name: "warning"
            color: Theme.colors.error
            size: 20
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Repeater {
                model: SalePrintout.failures

                delegate: Label {
                    required property string modelData
                    required property int index

                    objectName: "printoutFailure_" + index
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.colors.error
                    font.pixelSize: 13
                }
            }
        }
        LTextButton {
            objectName: "printoutPrintAgain"
            visible: SalePrintout.canPrintAgain
            enabled: !SalePrintout.printing
            text: qsTr("Print Again")
            onClicked: SalePrintout.printAgain()
        }
        LTextButton {
            objectName: "printoutDismiss"
            text: qsTr("Dismiss")
            onClicked: SalePrintout.dismiss()
        }
    }
}
