import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The stock takes, newest date first, limited to one status by the filter kept for the
// run; new take, count or report by tap, delete for takes not completed. The list follows
// the table.
DocumentListPage {
    id: screen

    objectName: "stockTakeListScreen"

    kind: "stock_take"
    screenTitle: qsTr("Stock Take")

    StockTakeListController {
        id: controller
        onDeleted: snack.show(qsTr("Stock take cancelled"), LSnackBar.Success)
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }
    Binding {
        target: screen.documents
        property: "status"
        value: controller.statusFilter
    }

    header: LAppBar {
        title: screen.screenTitle
        scrolledUnder: !screen.pane.list.atYBeginning

        LMenuButton {
            id: filterButton
            objectName: "statusFilterButton"
            iconName: "filter"
            label: qsTr("Filter by Status")
            ToolTip.text: label
            ToolTip.visible: hovered

            menu: Menu {
                id: filterMenu
                objectName: "statusFilterMenu"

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

    pane.searchable: false
    pane.empty.objectName: "stockTakesEmpty"
    pane.empty.iconName: "inventory"
    pane.empty.title: qsTr("No stock takes found")
    pane.list.objectName: "stockTakeList"
    pane.list.header: Item { height: 12 }
    // Room for the floating button under the last card.
    pane.list.footer: Item { height: 80 }
    pane.list.delegate: StockTakeCard {
        required property var model

        width: ListView.view.width
        takeId: model.documentId
        reference: model.number
        dayText: Formatters.date(model.row.date)
        status: model.status
        scopeType: model.row.scopeType
        notes: model.row.notes ?? ""
        onOpened: controller.open(takeId, status)
        onDeleteRequested: controller.confirmDelete(screen, takeId, reference)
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
