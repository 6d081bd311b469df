import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Many existing products changed at once: the filters choose what "Load Products" reads,
// 20 at a time as the grid scrolls; changed rows are marked and "Save Changes" saves them.
// Nothing is read until the user asks.
Page {
    id: screen

    objectName: "quickProductEditScreen"
    title: qsTr("Quick Edit Product")

    readonly property color amber: "#F59E0B"

    QuickEditGrid {
        id: grid
        rightToLeft: ResponsiveContext.isRtl
        onReported: (message, kind) => snack.show(message, kind === QuickEditGrid.Success ? LSnackBar.Success
                                                          : kind === QuickEditGrid.Failure ? LSnackBar.Error
                                                                                            : LSnackBar.Info)
    }

    header: LAppBar {
        title: screen.title

        LIconButton {
            objectName: "columnsButton"
            iconName: "list"
            label: qsTr("Columns")
            onClicked: columnsDialog.openFor()
        }
        LButton {
            objectName: "saveChangesButton"
            label: grid.dirtyCount > 0 ? qsTr("Save Changes") + " (" + grid.dirtyCount + ")" : qsTr("Save Changes")
            iconName: "check"
            isLoading: grid.saving
            enabled: grid.canSave
            pressAction: () => grid.saveChanges()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        spacing: 12

        Flow {
            Layout.fillWidth: true
            spacing: 8

            LTextField {
                id: searchField
                objectName: "searchField"
                width: ResponsiveContext.isTablet ? 260 : parent.width
                hint: qsTr("Search")
                prefixIconName: "search"
                trailingIconName: text !== "" ? "close" : ""
                trailingLabel: qsTr("Clear")
                onEdited: text => grid.search = text
                onTrailingPressed: {
                    editor.text = ""
                    grid.search = ""
                }
            }
            GridChoiceBox {
                id: categoryFilter
                objectName: "categoryFilter"
                width: 140
                model: grid.categoryFilterOptions
                currentIndex: Math.max(0, model.findIndex(option => option.id === grid.categoryFilter))
                Accessible.name: qsTr("Category")
                onActivated: index => grid.categoryFilter = model[index].id
            }
            Repeater {
                model: [{ value: "all", label: qsTr("All"), color: "" },
                        { value: "in_stock", label: qsTr("In Stock"), color: "#16A34A" },
                        { value: "low_stock", label: qsTr("Low Stock"), color: "#F59E0B" },
                        { value: "out_of_stock", label: qsTr("Out of Stock"), color: "#DC2626" }]

                LChip {
                    required property var modelData
                    objectName: "stockChip_" + modelData.value
                    text: modelData.label
                    checked: grid.stockFilter === modelData.value
                    font.weight: checked ? Font.Bold : Font.Normal
                    onClicked: grid.stockFilter = modelData.value
                }
            }
            LButton {
                objectName: "loadProductsButton"
                label: qsTr("Load Products")
                iconName: "cloudDownload"
                isLoading: grid.loading
                enabled: !grid.loading
                pressAction: () => grid.loadProducts()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LEmptyState {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: grid.rowTotal === 0 && !grid.loading
                iconName: "grid"
                title: qsTr("Load Products")
                actionLabel: qsTr("Load Products")
                action: () => grid.loadProducts()
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: grid.loading
                running: visible
                Accessible.name: qsTr("Loading")
            }
            ColumnLayout {
                anchors.fill: parent
                visible: grid.rowTotal > 0 && !grid.loading
                spacing: 4

                ProductGridView {
                    id: gridView
                    objectName: "editGrid"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    grid: grid
                    accessibleName: screen.title
                    readOnlyKeys: ["name"]

                    Connections {
                        target: gridView.table
                        // Near the end: the next page.
                        function onContentYChanged() {
                            const table = gridView.table
                            if (table.contentY > table.contentHeight - table.height - 200)
                                grid.loadMore()
                        }
                    }
                }
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 32
                    visible: grid.loadingMore
                    running: visible
                    Accessible.name: qsTr("Loading")
                }
                Label {
                    objectName: "gridFooter"
                    Layout.alignment: Qt.AlignHCenter
                    visible: !grid.hasMore
                    text: grid.rowTotal + " " + qsTr("products")
                    opacity: 0.6
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: grid.rowTotal > 0
            spacing: 8

            Label {
                objectName: "bottomCount"
                text: grid.rowTotal + (grid.hasMore ? "+" : "") + " " + qsTr("products")
                color: Theme.colors.onSurfaceVariant
            }
            Label {
                objectName: "modifiedChip"
                visible: grid.dirtyCount > 0
                text: grid.dirtyCount + qsTr(" modified")
                leftPadding: 8
                rightPadding: 8
                topPadding: 2
                bottomPadding: 2
                color: StatusColors.resolve(screen.amber, Theme.brightness).foreground
                background: Rectangle {
                    radius: 10
                    color: StatusColors.resolve(screen.amber, Theme.brightness).background
                }
            }
            Item { Layout.fillWidth: true }
            LTextButton {
                objectName: "bottomSaveButton"
                visible: grid.dirtyCount > 0
                text: qsTr("Save Changes")
                enabled: !grid.saving
                onClicked: grid.saveChanges()
            }
        }
    }

    GridColumnsDialog {
        id: columnsDialog
        grid: grid
    }

    LSnackBar {
        id: snack
    }
}
