import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// The cart on a phone: a sheet over the whole width that opens at 75 % of the window's
// height and is dragged by its handle between 40 % and 95 %. It shows `panel` only while
// open. A tap outside, the back action or Escape closes it, and so does a sale placed from
// it (the panel's `sold`): the cashier is back at the products.
Popup {
    id: sheet

    property Component panel
    // The share of the window's height the sheet takes.
    property real extent: 0.75

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? parent.width : 360
    height: parent ? parent.height * extent : 480
    x: 0
    y: parent ? parent.height - height : 0
    padding: 0
    // The exit leaves y below the window; bound again, the sheet opened again rises to its
    // place (else the cart button opens nothing after the first close).
    onAboutToShow: {
        extent = 0.75
        y = Qt.binding(() => parent ? parent.height - height : 0)
    }

    contentItem: Item {
        Item {
            id: handle
            objectName: "cartSheetHandle"
            width: parent.width
            height: 24

            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 4
                radius: 2
                color: Theme.colors.outline
            }

            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startExtent
                onActiveChanged: if (active) startExtent = sheet.extent
                onTranslationChanged: {
                    if (active && sheet.parent)
                        sheet.extent = Math.min(0.95, Math.max(0.4, startExtent - translation.y / sheet.parent.height))
                }
            }
        }

        Loader {
            id: panelLoader
            objectName: "cartSheetPanel"
            anchors.fill: parent
            anchors.topMargin: handle.height
            active: sheet.visible
            sourceComponent: sheet.panel
        }
    }

    background: Item {
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.components.bottomSheet.topRadius
            color: Theme.components.bottomSheet.background
        }
    }

    Connections {
        target: panelLoader.item
        ignoreUnknownSignals: true

        function onSold() {
            sheet.close()
        }
    }

    Overlay.modal: ModalDim {}

    PopupAccessibleName {
        popup: sheet
        name: qsTr("Cart")
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 150; easing.type: Easing.InCubic }
    }
}
