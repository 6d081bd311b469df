import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The catalog: active products page by page, with search, category chips, sorts, and the
// ways to every other product screen. The controller holds the rows and filters; the list
// reloads after the detail and add screens and on pull to refresh.
Page {
    id: screen

    objectName: "productListScreen"

    // Set when the detail or add screen opens over this one: the list reloads on return.
    property bool reloadOnReturn: false

    function openNamed(name, pathParameters) {
        reloadOnReturn = Router.pushNamed(name, pathParameters ?? {})
    }
    function openQuickAdd() {
        quickAddSheet.made().open()
    }
    function openQuickEdit(product) {
        quickEditSheet.made().openFor(product)
    }

    onVisibleChanged: {
        if (visible && reloadOnReturn) {
            reloadOnReturn = false
            products.reload()
        }
    }

    title: qsTr("Products")

    // A scanned product's detail opens; an unknown code is said.
    ProductScan {
        id: scan
        mode: "productSearch"
        onFound: productId => Router.pushNamed("product-detail", { id: productId })
        onNotFound: message => snack.show(message, LSnackBar.Error)
    }

    ProductListController {
        id: products
        onDeleted: snack.show(qsTr("Product deleted"), LSnackBar.Success)
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Products")
        scrolledUnder: !pane.list.atYBeginning

        LIconButton {
            objectName: "scanButton"
            iconName: "barcode"
            label: qsTr("Scan Barcode")
            onClicked: scan.openScanner()
        }
        LMenuButton {
            id: moreButton
            objectName: "moreButton"
            iconName: "moreVert"
            label: qsTr("More")

            menu: Menu {
                id: moreMenu
                objectName: "moreMenu"

                PopupAccessibleName {
                    popup: moreMenu
                    name: moreButton.label
                }

                MenuItem {
                    text: qsTr("Quick Add")
                    Accessible.name: text
                    onTriggered: screen.openQuickAdd()
                }
                MenuItem {
                    text: qsTr("Quick Product Entry")
                    Accessible.name: text
                    onTriggered: Router.pushNamed("product-quick-entry")
                }
                MenuItem {
                    text: qsTr("Quick Edit Product")
                    Accessible.name: text
                    onTriggered: Router.pushNamed("product-quick-edit")
                }
                MenuSeparator {}
                MenuItem {
                    text: qsTr("Export Products")
                    Accessible.name: text
                    onTriggered: Router.pushNamed("product-export")
                }
                MenuItem {
                    text: qsTr("Import Products")
                    Accessible.name: text
                    onTriggered: Router.pushNamed("product-import")
                }
            }
        }
        LMenuButton {
            id: sortButton
            objectName: "sortButton"
            iconName: "sort"
            label: qsTr("Sort By")

            menu: Menu {
                id: sortMenu
                objectName: "sortMenu"

                PopupAccessibleName {
                    popup: sortMenu
                    name: sortButton.label
                }

                Repeater {
                    model: [
                        { value: "nameAsc", label: qsTr("Name (A-Z)") },
                        { value: "priceAsc", label: qsTr("Price (Lowest)") },
                        { value: "priceDesc", label: qsTr("Price (Highest)") },
                        { value: "newest", label: qsTr("Newest") }
                    ]
                    MenuItem {
                        required property var modelData
                        text: modelData.label
                        Accessible.name: text
                        onTriggered: products.sort = modelData.value
                    }
                }
            }
        }
    }

    LListPane {
        id: pane
        anchors.fill: parent
        // On a phone the add button keeps a strip of its own below the list, so it never
        // covers a row's price; wider, the list's footer lets the last row scroll clear.
        anchors.bottomMargin: ResponsiveContext.isTablet ? 0 : addButton.height + 2 * addButton.anchors.margins
        searchBar.objectName: "productSearch"
        onSearchEdited: text => products.search = text
        loading: products.loading
        loadingShown: products.loadingShown
        errorText: products.errorText
        onRetryRequested: products.retry()
        refreshing: products.loading
        onRefreshRequested: products.reload()
        onNearEnd: products.loadMore()
        onNearStart: products.loadEarlier()

        chips: [
            ChipRow {
                objectName: "topChips"
                visible: products.topChips.length > 0
                chips: products.topChips
                allSelected: products.selectedCategoryId === ""
                onChosen: id => products.selectCategory(id)
            },
            ChipRow {
                objectName: "subChips"
                visible: products.subChips.length > 0
                chips: products.subChips
                allSelected: products.selectedSubId === ""
                onChosen: id => products.selectSub(id)
            }
        ]

        error.objectName: "productsError"
        empty.objectName: "productsEmpty"
        empty.iconName: "inventory"
        empty.title: qsTr("No products found")
        empty.actionLabel: qsTr("Add Product")
        empty.action: () => screen.openNamed("product-add")

        list.objectName: "productList"
        list.model: products
        list.cacheBuffer: 600
        list.delegate: ProductListTile {
            required property var model

            productId: model.productId
            name: model.name
            nameAr: model.nameAr
            code: model.code
            sellingPrice: model.sellingPrice
            quantityText: model.quantityText
            stockStatus: model.stockStatus
            expiryDays: model.expiryDays
            pictureUrl: model.pictureUrl
            onClicked: screen.openNamed("product-detail", { id: productId })
            onLongPressed: screen.openQuickEdit(model.product)
            onDeleteRequested: {
                swipe.close()
                products.confirmDelete(screen, productId)
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: ResponsiveContext.colors.outlineVariant
            }
        }

        list.footer: Item {
            width: pane.list.width
            height: (products.loadingMore ? 56 : 0) + (pageError.visible ? pageError.implicitHeight : 0) + (ResponsiveContext.isTablet ? 88 : 0)

            LEmptyState {
                id: pageError
                objectName: "pageError"
                width: parent.width
                visible: products.errorText !== ""
                iconName: "error"
                title: products.errorText
                actionLabel: qsTr("Retry", "a failed read")
                action: () => products.retry()
            }

            BusyIndicator {
                objectName: "loadingMore"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                height: 40
                visible: products.loadingMore
                running: visible
            }
        }
    }

    LFloatingButton {
        id: addButton
        objectName: "addProductButton"
        label: qsTr("Add Product")
        onClicked: screen.openNamed("product-add")
    }

    LLazyPopup {
        id: quickAddSheet
        sourceComponent: QuickAddProductSheet {
            onSaved: message => snack.show(message, LSnackBar.Success)
            onFailed: message => snack.show(message, LSnackBar.Error)
        }
    }

    LLazyPopup {
        id: quickEditSheet
        sourceComponent: QuickEditProductSheet {
            onSaved: message => snack.show(message, LSnackBar.Success)
            onFailed: message => snack.show(message, LSnackBar.Error)
        }
    }

    LSnackBar {
        id: snack
    }

    // "All" then one chip per category; a tap reports the chip's id ("" for All).
    component ChipRow: Flickable {
        id: row

        property var chips: []
        property bool allSelected: true

        signal chosen(string id)

        Layout.fillWidth: true
        Layout.preferredHeight: chipLine.implicitHeight
        Layout.leftMargin: ResponsiveContext.contentPadding
        Layout.rightMargin: ResponsiveContext.contentPadding
        contentWidth: chipLine.implicitWidth
        contentHeight: chipLine.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // Right to left, the first chip sits at the right end of a row wider than the view.
        function showStart() {
            contentX = LayoutMirroring.enabled ? Math.max(0, contentWidth - width) : 0
        }
        onContentWidthChanged: showStart()
        onWidthChanged: showStart()
        LayoutMirroring.onEnabledChanged: showStart()

        Row {
            id: chipLine
            // A Row mirrors its children, not its own place in the flickable.
            x: LayoutMirroring.enabled ? Math.max(0, row.width - width) : 0
            spacing: 8

            LChip {
                text: qsTr("All", "category chip")
                checked: row.allSelected
                onClicked: { checked = Qt.binding(() => row.allSelected); row.chosen("") }
            }
            Repeater {
                model: row.chips
                LChip {
                    required property var modelData
                    text: DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl)
                    checked: modelData.selected
                    onClicked: { checked = Qt.binding(() => modelData.selected); row.chosen(modelData.id) }
                }
            }
        }
    }
}
