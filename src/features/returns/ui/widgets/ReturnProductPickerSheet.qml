import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The product sheet of the create return screens: the active products by name, narrowed by
// the search (name, code or Arabic name), a page at a time as the list scrolls. The sales
// flavour shows selling prices and each product's stock (red when none is left), the
// purchase flavour purchase prices. A tap emits picked(picker, row) and closes the sheet;
// Enter in the search (a scanner's code) emits codeEntered(text) and closes it.
LBottomSheet {
    id: sheet

    property bool sales: true

    signal picked(ReturnProductPicker picker, int row)
    signal codeEntered(string code)

    objectName: "returnProductSheet"
    accessibleName: qsTr("Add Item")
    height: parent ? parent.height * 0.7 : implicitHeight
    focusField: searchBar

    ReturnProductPicker {
        id: products
        sales: sheet.sales
    }

    LSearchBar {
        id: searchBar
        objectName: "productSearchBar"
        Layout.fillWidth: true
        hint: qsTr("Search")
        debounceMs: 250
        onSearchChanged: text => products.search = text
        onAccepted: {
            sheet.codeEntered(text)
            sheet.close()
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        BusyIndicator {
            anchors.centerIn: parent
            visible: products.loadingShown
            running: visible
        }
        Label {
            objectName: "noProductsFound"
            anchors.centerIn: parent
            visible: !products.loading && products.count === 0
            text: products.errorText !== "" ? products.errorText : qsTr("No products found")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        ListView {
            id: list
            objectName: "productPickList"
            anchors.fill: parent
            visible: count > 0
            clip: true
            model: products
            ScrollBar.vertical: ScrollBar {}
            onContentYChanged: {
                if (contentY + height >= originY + contentHeight - 300)
                    products.loadMore()
                if (contentY <= originY + 300)
                    products.loadEarlier()
            }

            delegate: LTile {
                id: row

                required property int index
                required property string productId
                required property string name
                required property string nameAr
                readonly property string shownName: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)
                required property string subtitle
                required property string stockText
                required property bool outOfStock

                objectName: "productPick_" + productId
                width: ListView.view.width
                Accessible.name: shownName
                onClicked: {
                    sheet.picked(products, index)
                    sheet.close()
                }

                contentItem: RowLayout {
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.shownName
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "productSubtitle"
                            Layout.fillWidth: true
                            text: row.subtitle
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                    Label {
                        objectName: "productStock"
                        visible: sheet.sales
                        text: row.stockText + " " + qsTr("In Stock")
                        color: row.outOfStock ? ResponsiveContext.colors.error : ResponsiveContext.colors.onSurface
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    }
                }
            }
        }
    }
}
