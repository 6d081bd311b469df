import QtQuick
import QtQuick.Controls

// An icon button that opens its menu (`menu`, a Menu) just below itself. The menu is made
// when first opened: a screen builds over several frames, and the items a Repeater makes
// inside a menu during such a build can arrive out of their order.
LIconButton {
    id: button

    property Component menu

    onClicked: lazy.made().open()

    LLazyPopup {
        id: lazy
        sourceComponent: button.menu
        onLoaded: {
            item.parent = button
            item.y = button.height
        }
    }
}
