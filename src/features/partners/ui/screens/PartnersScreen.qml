import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's partners with their capital and shares: the summary over the active ones, the
// searched list of cards and the add and edit sheet. The register is in memory only.
Page {
    id: screen

    objectName: "partnersScreen"

    title: qsTr("Partners")

    function confirmDelete(partner) {
        const id = partner.id
        LConfirmDialog.show(screen, qsTr("Delete"), qsTr("Are you sure you want to delete this partner?"), "", true)
            .then(confirmed => { if (confirmed) PartnersController.remove(id) })
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: LAppBar {
        title: qsTr("Partners")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PartnerSummaryCard {
            objectName: "partnerSummary"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 0
            visible: PartnersController.showsSummary
        }
        LSearchBar {
            objectName: "partnerSearch"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 8
            onSearchChanged: text => PartnersController.searchText = text
        }
        LEmptyState {
            objectName: "noPartners"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: PartnersController.partners.length === 0
            iconName: "people"
            title: qsTr("No partners found")
            actionLabel: qsTr("Add Partner")
            action: () => sheet.edit(null)
        }
        ListView {
            objectName: "partnerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: PartnersController.partners.length > 0
            clip: true
            spacing: 8
            bottomMargin: 88
            model: PartnersController.partners
            delegate: PartnerCard {
                required property var modelData
                partner: modelData
                x: ResponsiveContext.contentPadding
                width: ListView.view.width - 2 * ResponsiveContext.contentPadding
                onEditRequested: sheet.edit(partner)
                onDeleteRequested: screen.confirmDelete(partner)
            }
        }
    }

    LFloatingButton {
        objectName: "addPartnerButton"
        iconName: "personAdd"
        label: qsTr("Add Partner")
        ToolTip.text: label
        ToolTip.visible: hovered
        onClicked: sheet.edit(null)
    }

    PartnerFormSheet {
        id: sheet
    }
}
