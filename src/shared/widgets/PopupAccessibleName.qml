import QtQuick

// Names a popup for screen readers. Qt 6.4 takes no Accessible attached property on a
// Popup, and the item readers see (the popup's own item) is not declared in QML: it is
// the parent of the popup's content item.
//   Popup { id: sheet; PopupAccessibleName { popup: sheet; name: sheet.title } }
Binding {
    property var popup: null
    property string name

    target: popup && popup.contentItem ? popup.contentItem.parent : null
    property: "Accessible.name"
    value: name
}
