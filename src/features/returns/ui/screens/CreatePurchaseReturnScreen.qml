import QtQuick
import Ledrova
import Ledrova.Core

// A new purchase return: goods the shop sends back to a supplier.
ReturnFormPage {
    objectName: "createPurchaseReturnScreen"

    sales: false
    title: qsTr("Create Purchase Return")
}
