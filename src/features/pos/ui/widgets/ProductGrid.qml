import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// The sales screen's products, as the catalogue's search and category give them: a grid of
// 2, 3 or 4 columns by the width it has, read a page at a time as it scrolls, with its
// loading, failed and empty states. A tap on a product in stock reports its id.
Item {
    id: area

    readonly property var products: PosCatalogue.products
    // Chosen by the screen for the width the grid has.
    property int columns: 2

    signal productTapped(string productId)

    LLoadingShimmer {
        objectName: "productsLoading"
        anchors.fill: parent
        anchors.margins: 16
        visible: area.products.loadingShown
        type: LLoadingShimmer.Grid
        itemCount: 8
    }

    Label {
        objectName: "productsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !area.products.loading && area.products.count === 0 && area.products.errorText !== ""
        text: area.products.errorText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    LEmptyState {
        objectName: "productsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !area.products.loading && area.products.count === 0 && area.products.errorText === ""
        iconName: "store"
        title: qsTr("No products found")
    }

    GridView {
        id: grid
        objectName: "productGrid"

        // Half the room between two tiles: each cell keeps it on every side.
        readonly property real gap: 5

        anchors.fill: parent
        // The grid's margin of 12 is the cells' gap and 7 more.
        anchors.leftMargin: 12 - gap
        anchors.rightMargin: 12 - gap
        topMargin: 12 - gap
        bottomMargin: 12 - gap
        visible: !area.products.loading && area.products.count > 0
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        cellWidth: width / area.columns
        // Each tile is 0.72 as wide as it is tall.
        cellHeight: (cellWidth - 2 * gap) / 0.72 + 2 * gap
        cacheBuffer: cellHeight * 2
        model: area.products
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: cell

            // One row of the catalogue's products, role by role.
            required property var model

            width: grid.cellWidth
            height: grid.cellHeight

            PosProductCard {
                anchors.fill: parent
                anchors.margins: grid.gap
                productId: cell.model.id
                name: cell.model.name
                nameAr: cell.model.nameAr ?? ""
                sellingPrice: cell.model.sellingPrice
                inStock: cell.model.inStock
                pictureUrl: cell.model.pictureUrl
                onTapped: area.productTapped(productId)
            }
        }

        // The next page is read once the view comes within two rows of the last one, the page
        // before the first (dropped while scrolling on) within two rows of the first.
        function reportNearEnd() {
            if (contentHeight > 0 && contentY + height >= originY + contentHeight - 2 * cellHeight)
                area.products.loadMore()
        }
        function reportNearStart() {
            if (contentHeight > 0 && contentY <= originY + 2 * cellHeight)
                area.products.loadEarlier()
        }
        onContentYChanged: {
            reportNearEnd()
            reportNearStart()
        }
        onOriginYChanged: reportNearStart()
        onContentHeightChanged: reportNearEnd()
        onHeightChanged: reportNearEnd()
    }
}
