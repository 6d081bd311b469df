import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A change the server refused for good, with the server's message, and how the user settles
// it: Send Again (once the record is corrected or what the server lacked is there), and
// Withdraw, asked first since it cannot be undone. Shows only while there is one.
ColumnLayout {
    id: box

    property string message
    // The refusal's text as shown.
    readonly property alias text: refusal.text
    // Names its parts ("document": documentRefusal, documentSendAgain, documentWithdraw).
    property string namePrefix: "document"
    // The refused change is the record's deletion: the record is back as it was.
    property bool removal: false
    // Refused as the server no longer holds the record: Withdraw takes it off this device.
    property bool gone: false
    property bool withdrawable: false
    property bool busy: false
    // Send Again and Withdraw shown (a list card may show the message alone).
    property bool settles: true
    // What the withdrawal question says.
    property string withdrawQuestion: box.removal
                                      ? qsTr("Withdraw the deletion? It stays as the server holds it.")
                                      : box.gone
                                        ? qsTr("Withdraw this change? The record was deleted on the server, so it is removed from this device.")
                                        : qsTr("Withdraw this change? The document goes back to the server's copy, or, if the server never received it, is removed from this device.")

    signal sendAgain()
    signal withdraw()

    visible: message !== ""
    spacing: 8

    DocumentRefusal {
        id: refusal
        objectName: box.namePrefix + "Refusal"
        Layout.fillWidth: true
        message: box.message
        removal: box.removal
        gone: box.gone
    }
    Flow {
        Layout.fillWidth: true
        visible: box.settles
        spacing: 8

        LButton {
            objectName: box.namePrefix + "SendAgain"
            label: qsTr("Send Again")
            variant: LButton.Outlined
            enabled: !box.busy
            pressAction: () => box.sendAgain()
        }
        LButton {
            objectName: box.namePrefix + "Withdraw"
            visible: box.withdrawable
            label: qsTr("Withdraw")
            variant: LButton.Outlined
            enabled: !box.busy
            pressAction: () => LConfirmDialog.show(box, qsTr("Withdraw"), box.withdrawQuestion, qsTr("Withdraw"),
                                                   true).then(confirmed => {
                                                       if (confirmed)
                                                           box.withdraw()
                                                   })
        }
    }
}
