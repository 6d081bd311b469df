import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Counting one take in progress: a card per item with its count and variance, a name
// search, the scanner, the figures of the whole take, and complete or cancel.
Page {
    id: screen

    objectName: "stockTakeCountScreen"

    property string recordId

    title: qsTr("Count Items")
    Component.onCompleted: counter.stockTakeId = recordId

    // A scanned product counts one more (a scale label what it weighs); any other code is
    // searched for.
    ProductScan {
        id: scan
        mode: "stockTake"
        onFound: (productId, code, quantity) => counter.countScanned(productId, code, quantity)
        onNotFound: (message, code) => counter.applyScannedCode(code)
    }

    StockTakeCountController {
        id: counter
        onScanned: code => {
            snack.close()
            snack.show(qsTr("Scan Barcode") + ": " + code, LSnackBar.Info, 2000)
        }
        onCompleted: {
            SnackBarHost.announce(qsTr("Stock take completed successfully"), LSnackBar.Success)
            Router.goNamed("stock-take-report", { id: screen.recordId })
        }
        onCancelled: {
            SnackBarHost.announce(qsTr("Stock take cancelled"), LSnackBar.Success)
            // Opened from the create screen, nothing lies beneath: the list is shown.
            if (!Router.pop())
                Router.goNamed("stock-take")
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
        onCounted: message => {
            snack.close()
            snack.show(message, LSnackBar.Info, 2000)
        }
    }

    header: LAppBar {
        title: counter.searching ? "" : qsTr("Count Items")
        scrolledUnder: !list.atYBeginning

        TextField {
            id: searchField
            objectName: "countSearchField"
            visible: counter.searching
            // The title's room: the bar less its back button and the three actions.
            Layout.preferredWidth: Math.max(120, screen.width - 4 * 48 - 2 * ResponsiveContext.contentPadding)
            placeholderText: qsTr("Search")
            text: counter.search
            background: Item {}
            Accessible.name: qsTr("Search")
            onTextEdited: counter.search = text
            onVisibleChanged: if (visible) forceActiveFocus()
        }
        LIconButton {
            objectName: "countSearchToggle"
            iconName: counter.searching ? "close" : "search"
            label: counter.searching ? qsTr("Close") : qsTr("Search")
            onClicked: counter.searching = !counter.searching
        }
        LIconButton {
            objectName: "countScanButton"
            iconName: "qrScanner"
            label: qsTr("Scan Barcode")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: scan.openScanner()
        }
        LIconButton {
            id: moreButton
            objectName: "countMoreButton"
            iconName: "moreVert"
            label: qsTr("More")
            onClicked: moreMenu.open()

            Menu {
                id: moreMenu
                objectName: "countMoreMenu"
                y: moreButton.height

                PopupAccessibleName {
                    popup: moreMenu
                    name: moreButton.label
                }

                MenuItem {
                    id: cancelEntry
                    objectName: "cancelStockTake"
                    text: qsTr("Cancel Stock Take")
                    Accessible.name: text
                    onTriggered: counter.cancel(screen)
                    contentItem: RowLayout {
                        spacing: 12
                        LIcon {
                            name: "cancel"
                            size: 20
                            color: ResponsiveContext.colors.error
                        }
                        Label {
                            Layout.fillWidth: true
                            text: cancelEntry.text
                            horizontalAlignment: Text.AlignLeft
                            color: ResponsiveContext.colors.error
                        }
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "countLoading"
            anchors.centerIn: parent
            visible: !counter.loaded
            running: visible
        }

        ColumnLayout {
            objectName: "countNoData"
            anchors.centerIn: parent
            visible: counter.loaded && counter.shownCount === 0
            spacing: 8

            LIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "searchOff"
                size: 48
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                text: qsTr("No data available")
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }

        ListView {
            id: list
            objectName: "countList"
            anchors.fill: parent
            anchors.leftMargin: ResponsiveContext.contentPadding
            anchors.rightMargin: ResponsiveContext.contentPadding
            visible: counter.loaded && counter.shownCount > 0
            clip: true
            model: counter.shownItems
            spacing: 8
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            header: Item { height: 12 }
            footer: Item { height: 12 }

            delegate: CountItemCard {
                required property var model

                width: ListView.view.width
                controller: counter
                itemId: model.id
                productName: model.productName
                systemQuantity: model.systemQuantity
                countedQuantity: model.countedQuantity
                variance: model.variance
            }
        }
    }

    footer: Pane {
        objectName: "countBottomBar"
        visible: counter.loaded
        padding: 16
        topPadding: 12
        background: Rectangle {
            color: ResponsiveContext.colors.surface
            Rectangle {
                width: parent.width
                height: 1
                color: ResponsiveContext.colors.divider
            }
        }

        contentItem: ColumnLayout {
            spacing: 12

            RowLayout {
                Layout.fillWidth: true

                StatChip {
                    objectName: "countTotal"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: counter.totalItems
                    label: qsTr("Total Items")
                    color: ResponsiveContext.colors.primary
                }
                StatChip {
                    objectName: "countMatched"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: counter.matchedItems
                    label: qsTr("Matched")
                    color: StockTakeFacts.hue("green")
                }
                StatChip {
                    objectName: "countWithVariance"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    value: counter.varianceItems
                    label: qsTr("With Variance")
                    color: StockTakeFacts.hue(counter.varianceItems === 0 ? "green" : "red")
                }
            }
            LButton {
                objectName: "completeStockTake"
                Layout.fillWidth: true
                fullWidth: true
                label: qsTr("Complete Stock Take")
                iconName: "checkCircle"
                isLoading: counter.completing
                pressAction: () => counter.complete(screen)
            }
        }
    }

    LSnackBar {
        id: snack
    }

    component StatChip: ColumnLayout {
        property int value
        property string label
        property color color

        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: label + " " + value

        // Filling, so the column can grow to its share of the row.
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: parent.value
            color: parent.color
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: parent.label
            color: ResponsiveContext.colors.onSurfaceVariant
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
    }
}
