import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One product, read when the screen opens: header, four figures, the detail rows and the
// recent sales, purchases and stock takes. The edit button opens the form over it; the
// product is read again on return, so what was saved there shows.
Page {
    id: screen

    objectName: "productDetailScreen"

    property string recordId
    readonly property var product: detail.product
    readonly property var figures: detail.figures
    readonly property color red: "#DC2626"
    readonly property color green: "#16A34A"
    readonly property color amber: "#D97706"
    readonly property color blue: "#2563EB"

    // Set when the edit form opens over this screen.
    property bool reloadOnReturn: false

    onVisibleChanged: {
        if (visible && reloadOnReturn) {
            reloadOnReturn = false
            detail.reload()
        }
    }

    title: qsTr("Product Details")

    ProductDetail {
        id: detail
        productId: screen.recordId
    }

    header: LAppBar {
        title: qsTr("Product Details")

        LIconButton {
            objectName: "detailEditButton"
            iconName: "edit"
            label: qsTr("Edit")
            onClicked: screen.reloadOnReturn = Router.pushNamed("product-edit", { id: screen.recordId })
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: detail.status === FutureState.Loading
        running: visible
    }
    Label {
        objectName: "detailMessage"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: detail.status !== FutureState.Loading && !detail.found
        text: detail.status === FutureState.Failed ? detail.errorText : qsTr("No data available")
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: detail.found
        contentWidth: width
        contentHeight: body.implicitHeight + 2 * ResponsiveContext.contentPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: (scroller.width - width) / 2
            y: ResponsiveContext.contentPadding
            width: Math.min(960, scroller.width - 2 * ResponsiveContext.contentPadding)
            spacing: 16

            // A change the server refused for good (a deletion among them: the product is back),
            // settled from here.
            RecordRefusal {
                objectName: "productRefusal"
                Layout.fillWidth: true
                entityType: "product"
                recordId: screen.recordId
                settles: true
                onGone: {
                    if (Router.canPop())
                        Router.pop()
                }
            }

            LCard {
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: 16

                    Rectangle {
                        Layout.preferredWidth: 72
                        Layout.preferredHeight: 72
                        radius: 12
                        color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)
                        Image {
                            id: picture
                            anchors.fill: parent
                            source: screen.figures.pictureUrl ?? ""
                            sourceSize.width: 144
                            sourceSize.height: 144
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            visible: status === Image.Ready
                        }
                        LIcon {
                            anchors.centerIn: parent
                            visible: picture.status !== Image.Ready
                            name: "inventory"
                            size: 32
                            color: ResponsiveContext.colors.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Label {
                            objectName: "detailName"
                            Layout.fillWidth: true
                            text: DisplayName.of(screen.product.name ?? "", screen.product.nameAr, ResponsiveContext.isRtl)
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.WordWrap
                            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                            font.weight: Font.Bold
                        }
                        Rectangle {
                            visible: screen.product.code !== undefined && screen.product.code !== null
                            implicitWidth: codeLabel.implicitWidth + 16
                            implicitHeight: codeLabel.implicitHeight + 6
                            radius: 6
                            color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.06)
                            Label {
                                id: codeLabel
                                anchors.centerIn: parent
                                text: screen.product.code ?? ""
                                font.family: "monospace"
                            }
                        }
                        Rectangle {
                            objectName: "detailStockBadge"
                            readonly property color tone: [screen.green, screen.amber, screen.red][screen.figures.stockStatus ?? 0]
                            implicitWidth: badgeLabel.implicitWidth + 16
                            implicitHeight: badgeLabel.implicitHeight + 6
                            radius: height / 2
                            color: Qt.alpha(tone, 0.12)
                            Label {
                                id: badgeLabel
                                anchors.centerIn: parent
                                text: (screen.figures.badgeQuantity ?? "") + " · "
                                      + [qsTr("In Stock"), qsTr("Low Stock"), qsTr("Out of Stock")][screen.figures.stockStatus ?? 0]
                                color: parent.tone
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 12
                rowSpacing: 12

                MetricCard {
                    label: qsTr("Purchase Price")
                    value: Formatters.amount(screen.product.purchasePrice ?? 0)
                    note: qsTr("Per Unit")
                    tone: screen.red
                }
                MetricCard {
                    label: qsTr("Selling Price")
                    value: Formatters.amount(screen.product.sellingPrice ?? 0)
                    note: qsTr("Per Unit")
                    tone: screen.green
                }
                MetricCard {
                    label: qsTr("Stock Quantity")
                    value: screen.figures.figureQuantity ?? ""
                    note: Formatters.amount(screen.figures.stockValue ?? 0)
                    tone: screen.blue
                }
                MetricCard {
                    objectName: "detailMargin"
                    label: qsTr("Profit Margin")
                    value: screen.figures.marginText ?? ""
                    tone: screen.figures.marginNegative ? screen.red : screen.green
                }
            }

            LCard {
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 10
                    LInfoRow { label: qsTr("Purchase Price"); value: Formatters.amount(screen.product.purchasePrice ?? 0) }
                    LInfoRow { label: qsTr("Selling Price"); value: Formatters.amount(screen.product.sellingPrice ?? 0) }
                    LInfoRow { label: qsTr("Tax"); value: screen.figures.taxText ?? "" }
                    LInfoRow {
                        label: qsTr("Discount")
                        value: screen.figures.discountIsPercent ? screen.figures.discountText
                                                               : Formatters.amount(screen.product.discount ?? 0)
                    }
                    LInfoRow {
                        objectName: "detailSupplier"
                        visible: screen.product.supplierId !== undefined && screen.product.supplierId !== null
                        label: ResponsiveContext.l10n.supplier
                        value: detail.supplierName
                    }
                    LInfoRow {
                        objectName: "detailCategory"
                        visible: screen.product.categoryId !== undefined && screen.product.categoryId !== null
                        label: ResponsiveContext.l10n.category
                        value: detail.categoryName
                    }
                }
            }

            LCard {
                Layout.fillWidth: true
                title: qsTr("Product Activity")

                ColumnLayout {
                    width: parent.width
                    spacing: 8

                    LTabBar {
                        id: tabs
                        Layout.fillWidth: true
                        LTabButton { text: qsTr("Sales History") }
                        LTabButton { text: qsTr("Purchase History") }
                        LTabButton { text: qsTr("Stock Movements") }
                    }
                    StackLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 300
                        currentIndex: tabs.currentIndex

                        HistoryTab {
                            kind: ProductHistoryList.Sales
                            columns: [qsTr("Date"), qsTr("Quantity"), qsTr("Price"), qsTr("Total")]
                            summaryLabels: [qsTr("Total Sold"), qsTr("Total Revenue")]
                            summaryTone: screen.green
                        }
                        HistoryTab {
                            kind: ProductHistoryList.Purchases
                            columns: [qsTr("Date"), qsTr("Quantity"), qsTr("Price"), qsTr("Total")]
                            summaryLabels: [qsTr("Total Purchased"), qsTr("Total")]
                            summaryTone: screen.blue
                        }
                        HistoryTab {
                            kind: ProductHistoryList.StockTakes
                            columns: [qsTr("Date"), qsTr("System Qty"), qsTr("Counted Qty"), qsTr("Variance")]
                        }
                    }
                }
            }
        }
    }

    component MetricCard: LCard {
        id: card

        property string label
        property string value
        property string note
        property color tone

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1

        ColumnLayout {
            width: parent.width
            spacing: 4
            Label {
                text: card.label
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            Label {
                objectName: "metricValue"
                text: card.value
                color: card.tone
                font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                font.weight: Font.Bold
            }
            Label {
                visible: card.note !== ""
                text: card.note
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
        }
    }

    // One history: spinner, error, "No transactions found" or its table with a summary.
    component HistoryTab: Item {
        id: tab

        property alias kind: history.kind
        property var columns: []
        property var summaryLabels: []
        property color summaryTone

        ProductHistoryList {
            id: history
            productId: screen.recordId
        }

        BusyIndicator {
            anchors.centerIn: parent
            visible: history.status === FutureState.Loading
            running: visible
        }
        Label {
            anchors.centerIn: parent
            visible: history.status === FutureState.Failed || (history.status === FutureState.Ready && history.rows.length === 0)
            text: history.status === FutureState.Failed ? history.errorText : qsTr("No transactions found")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        ColumnLayout {
            anchors.fill: parent
            visible: history.status === FutureState.Ready && history.rows.length > 0
            spacing: 6

            RowLayout {
                visible: tab.summaryLabels.length > 0
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: tab.summaryLabels.length > 0 ? tab.summaryLabels[0] + ": " + history.totalQuantityText : ""
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.primary
                    font.weight: Font.DemiBold
                }
                Label {
                    text: tab.summaryLabels.length > 1 ? tab.summaryLabels[1] + ": " + history.totalAmountText : ""
                    color: tab.summaryTone
                    font.weight: Font.DemiBold
                }
            }
            TableLine {
                cells: tab.columns
                header: true
            }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: history.rows
                delegate: TableLine {
                    required property var modelData
                    width: ListView.view.width
                    cells: modelData.cells
                    tone: modelData.tone
                }
            }
        }
    }

    // First cell at the start, the others at the end; the last one bold, in the row's tone.
    component TableLine: RowLayout {
        id: line

        property var cells: []
        property bool header: false
        property int tone: 0

        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: line.cells
            Label {
                required property string modelData
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: modelData
                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                font.weight: line.header || index === line.cells.length - 1 ? Font.DemiBold : Font.Normal
                color: line.header ? ResponsiveContext.colors.onSurfaceVariant
                     : index === line.cells.length - 1 && line.tone > 0 ? "#16A34A"
                     : index === line.cells.length - 1 && line.tone < 0 ? "#DC2626"
                     : ResponsiveContext.colors.onSurface
            }
        }
    }
}
