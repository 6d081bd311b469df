import QtQuick
import QtQuick.Layouts
import Ledrova.Core

// The kind badges of a contact, wrapped, in the order customer, supplier, employee; none
// for a contact of no kind.
Flow {
    id: badges

    property bool isCustomer
    property bool isSupplier
    property bool isEmployee

    readonly property bool any: isCustomer || isSupplier || isEmployee

    visible: any
    spacing: 4

    ContactKindBadge {
        objectName: "badgeCustomer"
        visible: badges.isCustomer
        label: qsTr("Customer")
        tone: "#2196F3"
    }
    ContactKindBadge {
        objectName: "badgeSupplier"
        visible: badges.isSupplier
        label: qsTr("Supplier")
        tone: "#FF9800"
    }
    ContactKindBadge {
        objectName: "badgeEmployee"
        visible: badges.isEmployee
        label: qsTr("Employee")
        tone: "#4CAF50"
    }
}
