import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A listed record's change that the server refused for good, with the server's message, for
// the lists that do not read it with their rows (DocumentListModel does). Shows only while
// there is one.
DocumentRefusal {
    // Any of the record's changes (a voucher and its reversal, an order and its refund).
    property alias recordId: change.recordId

    message: change.message

    RefusedChange {
        id: change
    }
}
