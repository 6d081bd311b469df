import QtQuick
import Ledrova
import Ledrova.Core

// One purchase return: its lines, total and next step.
ReturnDetailPage {
    objectName: "purchaseReturnDetailScreen"

    kind: "purchase_return"
    title: qsTr("Purchase Returns")
}
