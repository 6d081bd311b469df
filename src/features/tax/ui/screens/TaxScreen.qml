import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's tax configurations: the default's banner, the searched list of cards with their
// active switch and "Set Default", and the add and edit sheet. The list is in memory only,
// so there is nothing to load and nothing that fails.
Page {
    id: screen

    objectName: "taxScreen"

    title: qsTr("Tax")

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: LAppBar {
        title: qsTr("Tax")
        LIconButton {
            objectName: "showInactiveButton"
            iconName: TaxController.showInactive ? "visibility" : "visibilityOff"
            label: TaxController.showInactive ? qsTr("Hide Inactive") : qsTr("Show Inactive")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: TaxController.showInactive = !TaxController.showInactive
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DefaultTaxBanner {
            objectName: "defaultTaxBanner"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 0
            visible: TaxController.hasDefault
            tax: TaxController.defaultTax
        }
        LSearchBar {
            objectName: "taxSearch"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 8
            onSearchChanged: text => TaxController.searchText = text
        }
        LEmptyState {
            objectName: "noTaxes"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: TaxController.taxes.length === 0
            iconName: "receipt"
            title: qsTr("No tax configurations found")
            actionLabel: qsTr("Add Tax")
            action: () => sheet.edit(null)
        }
        ListView {
            objectName: "taxList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: TaxController.taxes.length > 0
            clip: true
            spacing: 8
            bottomMargin: 88
            model: TaxController.taxes
            delegate: TaxCard {
                required property var modelData
                tax: modelData
                x: ResponsiveContext.contentPadding
                width: ListView.view.width - 2 * ResponsiveContext.contentPadding
                onEditRequested: sheet.edit(tax)
            }
        }
    }

    LFloatingButton {
        objectName: "addTaxButton"
        label: qsTr("Add Tax")
        onClicked: sheet.edit(null)
    }

    TaxFormSheet {
        id: sheet
    }
}
