import QtQuick
import Ledrova
import Ledrova.Core

// One sales return: its lines, total and next step.
ReturnDetailPage {
    objectName: "salesReturnDetailScreen"

    kind: "sales_return"
    title: qsTr("Sales Returns")
}
