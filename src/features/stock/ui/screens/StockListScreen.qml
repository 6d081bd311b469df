import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's stock: the summary, all stock or low stock only, a search in the title bar, a
// sort menu and one card per active product; a card opens the adjustment sheet. The
// search, sort and low-only choice are the shared stock state, kept for the run.
Page {
    id: screen

    objectName: "stockListScreen"

    readonly property var products: stock.products
    // Red, orange, green: the badge of StockListController's levels.
    readonly property var levelColors: ["#DC2626", "#D97706", "#16A34A"]

    title: qsTr("Stock Management")

    StockListController {
        id: stock
    }

    header: SearchTitleBar {
        screenTitle: qsTr("Stock Management")
        scrolledUnder: !pane.list.atYBeginning
        onSearchEdited: text => StockListState.search = text

        LMenuButton {
            id: sortButton
            objectName: "stockSortButton"
            iconName: "sort"
            label: qsTr("Sort By")
            ToolTip.text: label
            ToolTip.visible: hovered

            menu: Menu {
                id: sortMenu
                objectName: "stockSortMenu"

                PopupAccessibleName {
                    popup: sortMenu
                    name: sortButton.label
                }

                Repeater {
                    model: [
                        { sort: StockTypes.StockSort.Name, label: qsTr("Name (A-Z)") },
                        { sort: StockTypes.StockSort.QuantityAsc, label: qsTr("Quantity") + " ↑" },
                        { sort: StockTypes.StockSort.QuantityDesc, label: qsTr("Quantity") + " ↓" },
                        { sort: StockTypes.StockSort.ValueDesc, label: qsTr("Stock Value") + " ↓" }
                    ]
                    MenuItem {
                        required property var modelData
                        required property int index
                        objectName: "stockSort_" + index
                        text: modelData.label
                        Accessible.name: text
                        onTriggered: StockListState.sort = modelData.sort
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: body
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 960)
        spacing: 12

        Item {
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            visible: StockSummary.status !== FutureState.Failed
            implicitHeight: StockSummary.status === FutureState.Ready ? summaryRow.implicitHeight : 48

            BusyIndicator {
                objectName: "stockSummaryLoading"
                anchors.centerIn: parent
                height: 40
                visible: StockSummary.status === FutureState.Loading
                running: visible
            }

            RowLayout {
                id: summaryRow
                objectName: "stockSummary"
                anchors.fill: parent
                visible: StockSummary.status === FutureState.Ready
                spacing: ResponsiveContext.isTablet ? 16 : 8

                SummaryCard {
                    objectName: "summaryTotalProducts"
                    iconName: "inventory"
                    value: StockSummary.totalProducts.toString()
                    label: qsTr("Total Products")
                    tone: ResponsiveContext.colors.primary
                }
                SummaryCard {
                    objectName: "summaryTotalValue"
                    iconName: "chart"
                    value: stock.wholeNumber(StockSummary.totalValue)
                    label: qsTr("Total Stock Value")
                    tone: screen.levelColors[StockListController.High]
                }
                SummaryCard {
                    objectName: "summaryLowStock"
                    iconName: "warning"
                    value: StockSummary.lowStockCount.toString()
                    label: qsTr("Low Stock Items")
                    tone: screen.levelColors[StockSummary.lowStockCount === 0 ? StockListController.High
                                                                              : StockListController.Low]
                }
            }
        }

        LListPane {
            id: pane
            Layout.fillWidth: true
            Layout.fillHeight: true
            searchable: false
            gap: 12
            loading: !screen.products.loaded
            refreshable: false
            listPadding: ResponsiveContext.contentPadding

            chips: [
                Row {
                    Layout.leftMargin: ResponsiveContext.contentPadding
                    Layout.rightMargin: ResponsiveContext.contentPadding
                    spacing: 8

                    LChip {
                        objectName: "allStockChip"
                        text: qsTr("All Stock")
                        checked: !StockListState.lowOnly
                        onClicked: { checked = Qt.binding(() => !StockListState.lowOnly); StockListState.lowOnly = false }
                    }
                    LChip {
                        id: lowChip
                        objectName: "lowStockChip"
                        text: qsTr("Low Stock")
                        checked: StockListState.lowOnly
                        onClicked: { checked = Qt.binding(() => StockListState.lowOnly); StockListState.lowOnly = true }

                        LIcon {
                            // At the chip's start, where the selected chip shows its tick.
                            x: lowChip.mirrored ? lowChip.width - width - 10 : 10
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !lowChip.checked
                            name: "warning"
                            size: 16
                            color: "#F59E0B"
                        }
                        leftPadding: !checked && !mirrored ? 32 : 12
                        rightPadding: !checked && mirrored ? 32 : 12
                    }
                }
            ]

            empty.objectName: "stockEmpty"
            empty.iconName: "inventory"
            empty.title: qsTr("No data available")

            list.objectName: "stockList"
            list.spacing: 8
            list.model: screen.products
            list.footer: Item { height: 16 }
            list.delegate: StockProductCard {
                required property var model

                width: ListView.view.width
                productId: model.id
                name: model.name
                nameAr: model.nameAr ?? ""
                quantity: model.quantity
                figures: qsTr("Purchase Price") + ": " + stock.wholeNumber(model.purchasePrice) + "   "
                         + qsTr("Stock Value") + ": " + stock.stockValue(model.quantity, model.purchasePrice)
                levelColor: screen.levelColors[stock.level(model.quantity, LowStockThreshold.threshold)]
                onClicked: adjustmentSheet.openFor(productId, title, quantity)
            }
        }
    }

    StockAdjustmentSheet {
        id: adjustmentSheet
        onAdjusted: snack.show(qsTr("Stock adjusted successfully"), LSnackBar.Success)
        onRefused: message => snack.show(message, LSnackBar.Error)
    }

    LSnackBar {
        id: snack
    }

    // One summary figure: an icon, the value in bold in the card's colour, the label under it.
    component SummaryCard: Rectangle {
        id: card

        property string iconName
        property string value
        property string label
        property color tone

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: cardColumn.implicitHeight + 24
        radius: 12
        color: Qt.alpha(tone, 0.08)
        border.width: 1
        border.color: Qt.alpha(tone, 0.25)

        ColumnLayout {
            id: cardColumn
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 4

            LIcon {
                Layout.alignment: Qt.AlignHCenter
                name: card.iconName
                size: 22
                color: card.tone
            }
            Label {
                objectName: "summaryValue"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.value
                elide: Text.ElideRight
                color: card.tone
                font.bold: true
                font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.label
                // One line: a long label shrinks to the card's width before it is cut.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
    }

    // One product: its name, purchase price and stock value, and the quantity badge.
    component StockProductCard: AbstractButton {
        id: productCard

        property string productId
        property string name
        property string nameAr
        property real quantity
        property string figures
        property color levelColor
        readonly property string title: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)

        objectName: "stockCard_" + productId
        Accessible.name: title
        padding: 12
        leftPadding: 16
        rightPadding: 16

        background: Rectangle {
            radius: 12
            color: productCard.pressed ? ResponsiveContext.colors.inputFill : ResponsiveContext.colors.card
            border.width: 1
            border.color: ResponsiveContext.colors.outlineVariant
        }

        contentItem: RowLayout {
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Label {
                    Layout.fillWidth: true
                    text: productCard.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                    font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
                }
                Label {
                    objectName: "stockCardFigures"
                    Layout.fillWidth: true
                    text: productCard.figures
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
                // An adjustment made here that the server refused for good, settled here:
                // withdrawn, the quantity goes back to the server's.
                RecordRefusal {
                    Layout.fillWidth: true
                    entityType: "stock_adjustment"
                    recordId: productCard.productId
                    settles: true
                }
            }
            Rectangle {
                objectName: "stockBadge"
                readonly property color tone: productCard.levelColor
                implicitWidth: Math.max(48, badgeText.implicitWidth + 20)
                implicitHeight: badgeText.implicitHeight + 10
                radius: 8
                color: Qt.alpha(tone, 0.1)

                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: Formatters.plainNumber(productCard.quantity)
                    color: parent.tone
                    font.bold: true
                }
            }
        }
    }
}
