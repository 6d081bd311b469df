import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Many new products in one go: one grid row per product, "Save All" creates every row with
// a name and a selling price. The grid holds the rows, the columns and the save.
Page {
    id: screen

    objectName: "quickProductEntryScreen"
    title: qsTr("Quick Product Entry")

    QuickEntryGrid {
        id: grid
        rightToLeft: ResponsiveContext.isRtl
        onReported: (message, kind) => snack.show(message, kind === QuickEntryGrid.Success ? LSnackBar.Success
                                                          : kind === QuickEntryGrid.Failure ? LSnackBar.Error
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
            objectName: "saveAllButton"
            label: qsTr("Save All")
            iconName: "check"
            isLoading: grid.saving
            enabled: !grid.saving
            pressAction: () => grid.saveAll()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Invoice Type") + ":"
                color: Theme.colors.onSurfaceVariant
            }
            Repeater {
                model: [{ value: "opening_inventory", label: qsTr("Opening Inventory") },
                        { value: "purchase_invoice", label: qsTr("Purchase Invoice") }]

                LChip {
                    required property var modelData
                    objectName: "invoiceType_" + modelData.value
                    text: modelData.label
                    checked: grid.invoiceType === modelData.value
                    onClicked: grid.invoiceType = modelData.value
                }
            }
            Item { Layout.fillWidth: true }
        }

        ProductGridView {
            id: gridView
            objectName: "entryGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            grid: grid
            accessibleName: screen.title
            offersQuickCreate: true
            onQuickCreateRequested: (kind, row) => quickCreateDialog.openFor(kind, row)
        }

        LButton {
            objectName: "addRowButton"
            variant: LButton.Outlined
            label: qsTr("Add Row")
            iconName: "add"
            pressAction: () => grid.addRow()
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "rowCountLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                text: ResponsiveContext.l10n.items(grid.rowTotal)
                color: Theme.colors.onSurfaceVariant
            }
            Label {
                objectName: "invoiceTypeLabel"
                text: grid.invoiceType === "purchase_invoice" ? qsTr("Purchase Invoice") : qsTr("Opening Inventory")
                color: Theme.colors.onSurfaceVariant
            }
        }
    }

    GridColumnsDialog {
        id: columnsDialog
        grid: grid
    }

    QuickCreateRegisterDialog {
        id: quickCreateDialog
        grid: grid
    }

    LSnackBar {
        id: snack
    }
}
