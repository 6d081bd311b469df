import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A record's change that the server refused for good, with the server's message, for the
// screens that do not read it with their rows (DocumentListModel and DocumentDetail do); with
// `settles`, settled from here (Send Again, Withdraw). Shows only while there is one.
RefusalBox {
    id: record

    // Any of the record's changes (a voucher and its reversal, an order and its refund), or
    // those of one entity type ("product").
    property alias recordId: change.recordId
    property alias entityType: change.entityType
    namePrefix: "record"
    settles: false

    // A refused deletion sent again: the record is taken off again.
    signal takenOffAgain(string message)

    message: change.message
    removal: change.removal
    withdrawable: change.withdrawable
    busy: change.busy
    onSendAgain: change.sendAgain()
    onWithdraw: change.withdraw()

    RefusedChange {
        id: change
        onDone: (message, failed) => SnackBarHost.announce(message, failed ? LSnackBar.Error : LSnackBar.Info)
        onTakenOffAgain: message => record.takenOffAgain(message)
    }
}
