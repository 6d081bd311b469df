import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A record's change that the server refused for good, with the server's message and its
// sending again, for the detail screens that do not stand on DocumentDetailPage. Shows only
// while there is one.
ColumnLayout {
    // Any of the record's changes (a voucher and its reversal).
    property alias recordId: change.recordId

    visible: change.message !== ""
    spacing: 8

    RefusedChange {
        id: change
    }
    DocumentRefusal {
        objectName: "recordRefusal"
        Layout.fillWidth: true
        message: change.message
    }
    LButton {
        objectName: "recordSendAgain"
        label: qsTr("Send Again")
        variant: LButton.Outlined
        pressAction: () => change.sendAgain()
    }
}
