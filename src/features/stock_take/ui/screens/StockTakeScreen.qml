import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The stock takes, newest date first, limited to one status by the filter kept for the
// run; new take, count or report by tap, delete for takes not completed. The list follows
// the table.
Page {
    id: screen

    objectName: "stockTakeListScreen"

    readonly property var takes: controller.takes

    title: qsTr("Stock Take")

    StockTakeListController {
        id: controller
        onDeleted: snack.show(qsTr("Stock take cancelled"), LSnackBar.Success)
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Stock Take")
        scrolledUnder: !pane.list.atYBeginning

        LIconButton {
            id: filterButton
            objectName: "statusFilterButton"
            iconName: "filter"
            label: qsTr("Filter by Status")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: filterMenu.open()

            Menu {
                id: filterMenu
                objectName: "statusFilterMenu"
                y: filterButton.height

                PopupAccessibleName {
                    popup: filterMenu
                    name: filterButton.label
                }

                Repeater {
                    // The kind's status filters, "All" first.
                    model: DocumentStatuses.chips("stock_take", ResponsiveContext.l10n)
                    MenuItem {
                        required property var modelData
                        objectName: "statusFilter_" + modelData.value
                        text: modelData.value === "" ? qsTr("All", "stock take status filter") : modelData.label
                        checkable: true
                        checked: controller.statusFilter === modelData.value
                        Accessible.name: text
                        onTriggered: controller.statusFilter = modelData.value
                    }
                }
            }
        }
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        loading: !screen.takes.loaded
        onNearEnd: screen.takes.loadMore()
        refreshable: false
        listPadding: ResponsiveContext.contentPadding

        empty.objectName: "stockTakesEmpty"
        empty.iconName: "inventory"
        empty.title: qsTr("No stock takes found")

        list.objectName: "stockTakeList"
        list.model: screen.takes
        list.spacing: 8
        list.header: Item { height: 12 }
        // Room for the floating button under the last card.
        list.footer: Item { height: 80 }
        list.delegate: StockTakeCard {
            required property var model

            width: ListView.view.width
            takeId: model.documentId
            reference: model.number
            dayText: StockTakeFacts.dayText(model.row.date)
            status: model.status
            scopeType: model.row.scopeType
            notes: model.row.notes ?? ""
            onOpened: controller.open(takeId, status)
            onDeleteRequested: controller.confirmDelete(screen, takeId, reference)
        }
    }

    LFloatingButton {
        objectName: "newStockTakeButton"
        label: qsTr("New Stock Take")
        extended: true
        onClicked: Router.pushNamed("stock-take-new")
    }

    LSnackBar {
        id: snack
    }
}
