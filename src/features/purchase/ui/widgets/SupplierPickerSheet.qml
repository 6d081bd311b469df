import QtQuick
import Ledrova
import Ledrova.Core

// The supplier picker of the purchasing screens (the purchase order form, the supplier
// payment): the contacts marked as suppliers, searched; a tap emits picked(id, name, nameAr).
ContactPickerSheet {
    objectName: "supplierPickerSheet"
    kind: "supplier"
    title: ResponsiveContext.l10n.selectSupplier
    emptyText: qsTr("No suppliers found")
}
