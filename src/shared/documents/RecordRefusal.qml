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
    property string recordId
    property string entityType
    namePrefix: "record"
    settles: false

    // The record left this device, as told: a refused deletion sent again, or a withdrawal
    // that took it back (a screen of the record alone leaves).
    signal gone()

    message: change.message
    removal: change.removal
    gone: change.gone
    withdrawable: change.withdrawable
    busy: change.busy
    onSendAgain: change.sendAgain()
    onWithdraw: change.withdraw()

    // Read once the whole card or form holding it is made (see OrderCard).
    Component.onCompleted: {
        change.recordId = Qt.binding(() => record.recordId)
        change.entityType = Qt.binding(() => record.entityType)
    }

    RefusedChange {
        id: change
        onDone: (message, failed) => SnackBarHost.announce(message, failed ? LSnackBar.Error : LSnackBar.Info)
        onTakenOffAgain: message => {
            SnackBarHost.announce(message, LSnackBar.Info)
            record.gone()
        }
        onRemoved: record.gone()
    }
}
