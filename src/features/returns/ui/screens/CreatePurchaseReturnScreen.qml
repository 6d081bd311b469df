import QtQuick
import Ledrova
import Ledrova.Core

// A new purchase return: goods the shop sends back to a supplier.
ReturnFormPage {
    objectName: "createPurchaseReturnScreen"

    kind: "purchase_return"
    title: qsTr("Create Purchase Return")
}
