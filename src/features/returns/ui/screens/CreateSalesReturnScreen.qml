import QtQuick
import Ledrova
import Ledrova.Core

// A new sales return: goods a customer brings back, with how the customer is refunded. It
// starts with the lines an order list handed over for it, else with none.
ReturnFormPage {
    objectName: "createSalesReturnScreen"

    kind: "sales_return"
    title: qsTr("Create Sales Return")
}
