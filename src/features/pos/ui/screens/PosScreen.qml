import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The counter: the search bar, the category tabs and the product grid on one side, the
// cart on the other. On a tablet the cart stands beside the products (6 : 4); on a phone
// the app bar's cart button opens it in a sheet. A tap on a product adds it to the cart and
// a snack bar tells the outcome. A code typed into the search field and ended with Enter,
// typed by a scanner with no field focused, or read by the scanner page puts its product in
// the cart; what stops it is said under the search field.
Page {
    id: screen

    objectName: "posScreen"

    title: qsTr("Point of Sale")

    // Widening to a tablet shows the cart beside the products: the sheet is not needed.
    readonly property bool wide: ResponsiveContext.isTablet
    // With a shift required, the screen offers only Open Shift until one is open.
    readonly property bool canSell: !RequireShiftNotifier.enabled || ShiftController.isOpen
    onWideChanged: if (wide) cartSheet.close()

    PosScreenController {
        id: sale
        onAdded: message => snack.show(message, LSnackBar.Info, 1200)
        onRefused: message => snack.show(message, LSnackBar.Error)
    }

    // Open Drawer: the drawer on the receipt printer, logged in the activity log.
    CashDrawerAction {
        id: drawer
        onOpened: message => snack.show(message, LSnackBar.Success, 1500)
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    // The automatic print after a sale ends after the checkout (and a phone's cart sheet)
    // closed; its failures stay above the products (PrintoutFailures).
    Connections {
        target: SalePrintout

        function onTold(message) {
            SnackBarHost.announce(message, LSnackBar.Info, 2000)
        }
    }

    // The cart side, one item wherever it shows: beside the products or in the cart sheet.
    Component {
        id: cartPanel

        CartPanel {}
    }

    header: LAppBar {
        title: qsTr("Point of Sale")

        LIconButton {
            objectName: "posScanButton"
            iconName: "qrScanner"
            label: qsTr("Scan Barcode")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: sale.scan()
        }
        LIconButton {
            objectName: "openDrawerButton"
            iconName: "inbox"
            label: qsTr("Open Drawer")
            enabled: !drawer.opening
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: drawer.open()
        }
        LIconButton {
            id: cartButton
            objectName: "posCartButton"
            visible: !ResponsiveContext.isTablet && screen.canSell
            iconName: "cart"
            label: qsTr("Cart")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: cartSheet.open()

            Rectangle {
                objectName: "posCartBadge"
                visible: sale.cartBadge !== ""
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 2
                anchors.rightMargin: 2
                width: Math.max(height, badgeText.implicitWidth + 8)
                height: 18
                radius: height / 2
                color: ResponsiveContext.colors.error

                Label {
                    id: badgeText
                    objectName: "posCartBadgeText"
                    anchors.centerIn: parent
                    text: sale.cartBadge
                    color: ResponsiveContext.colors.onError
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "posProductSide"
            Layout.fillHeight: true
            Layout.fillWidth: !ResponsiveContext.isTablet
            Layout.preferredWidth: ResponsiveContext.isTablet ? (screen.width - 1) * 0.6 : screen.width
            spacing: 0

            ShiftBar {
                Layout.fillWidth: true
                Layout.margins: 12
                Layout.bottomMargin: 0
            }
            PrintoutFailures {
                Layout.fillWidth: true
                Layout.margins: 12
                Layout.bottomMargin: 0
            }
            LSearchBar {
                id: searchBar

                objectName: "posSearch"
                visible: screen.canSell
                Layout.fillWidth: true
                Layout.margins: 12
                Layout.bottomMargin: sale.codeMessage !== "" ? 0 : 8
                hint: qsTr("Search")
                controller: TextController {
                    id: searchText
                }
                onSearchChanged: text => sale.search(text)
                // The text of this moment, not the delayed search's: a scanner's code is whole.
                // The field empties at once, so a next code typed straight after is its own.
                onAccepted: {
                    sale.enterCode(text)
                    searchText.clear()
                }
                onTextEdited: sale.clearCodeMessage()
            }
            Label {
                objectName: "posCodeMessage"
                visible: sale.codeMessage !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 8
                text: sale.codeMessage
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.error
                font.pixelSize: 12
            }
            CategoryTabs {
                visible: screen.canSell
                Layout.fillWidth: true
                // A chip empties the catalogue's search text: the field follows.
                onChosen: searchText.clear()
            }
            ProductGrid {
                id: productGrid
                visible: screen.canSell
                Layout.fillWidth: true
                Layout.fillHeight: true
                columns: sale.columnsFor(width)
                onProductTapped: productId => sale.addProduct(productId)
            }
        }

        Rectangle {
            visible: ResponsiveContext.isTablet
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: ResponsiveContext.colors.divider
        }

        Loader {
            objectName: "posCartSide"
            active: ResponsiveContext.isTablet && screen.canSell
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: cartPanel
        }
    }

    CartSheet {
        id: cartSheet
        objectName: "posCartSheet"
        panel: cartPanel
    }

    LSnackBar {
        id: snack
    }
}
