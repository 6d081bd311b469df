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
        scrolledUnder: !list.atYBeginning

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
                    model: [
                        { value: "", label: qsTr("All", "stock take status filter") },
                        { value: "in_progress", label: ResponsiveContext.l10n.inProgress },
                        { value: "completed", label: ResponsiveContext.l10n.completed },
                        { value: "cancelled", label: ResponsiveContext.l10n.cancelled }
                    ]
                    MenuItem {
                        required property var modelData
                        objectName: "statusFilter_" + modelData.value
                        text: modelData.label
                        checkable: true
                        checked: controller.statusFilter === modelData.value
                        Accessible.name: text
                        onTriggered: controller.statusFilter = modelData.value
                    }
                }
            }
        }
    }

    Item {
        anchors.fill: parent

        BusyIndicator {
            objectName: "stockTakesLoading"
            anchors.centerIn: parent
            visible: !screen.takes.loaded
            running: visible
        }

        LEmptyState {
            objectName: "stockTakesEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: screen.takes.loaded && screen.takes.count === 0
            iconName: "inventory"
            title: qsTr("No stock takes found")
        }

        ListView {
            id: list
            objectName: "stockTakeList"
            anchors.fill: parent
            anchors.leftMargin: ResponsiveContext.contentPadding
            anchors.rightMargin: ResponsiveContext.contentPadding
            visible: screen.takes.loaded && screen.takes.count > 0
            clip: true
            model: screen.takes
            spacing: 8
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {}
            header: Item { height: 12 }
            // Room for the floating button under the last card.
            footer: Item { height: 80 }

            delegate: StockTakeCard {
                required property var model

                width: ListView.view.width
                takeId: model.id
                reference: model.reference
                dayText: StockTakeFacts.dayText(model.date)
                status: model.status
                scopeType: model.scopeType
                notes: model.notes ?? ""
                onOpened: controller.open(takeId, status)
                onDeleteRequested: controller.confirmDelete(screen, takeId, reference)
            }
        }
    }

    RoundButton {
        id: newButton
        objectName: "newStockTakeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        height: 56
        leftPadding: 16
        rightPadding: 20
        text: qsTr("New Stock Take")
        Accessible.name: text
        onClicked: Router.pushNamed("stock-take-new")
        background: Rectangle {
            radius: 16
            color: ResponsiveContext.colors.primary
        }
        contentItem: RowLayout {
            spacing: 8
            LIcon {
                name: "add"
                color: ResponsiveContext.colors.onPrimary
            }
            Label {
                text: newButton.text
                color: ResponsiveContext.colors.onPrimary
                font.pixelSize: ResponsiveContext.textTheme.labelLarge.size
                font.weight: Font.DemiBold
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
