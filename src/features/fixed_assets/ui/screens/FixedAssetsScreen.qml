import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The fixed-asset register: the summary strip, the search, the status filter, the asset
// cards with their detail sheet, and the add and edit sheet. The list and the summary
// follow the table.
Page {
    id: screen

    objectName: "fixedAssetsScreen"

    title: qsTr("Fixed Assets")

    background: Rectangle {
        color: Theme.colors.pageBackground
    }

    // A save, disposal or deletion that failed (the asset no longer on this device) is told
    // here: its sheet has closed.
    Connections {
        target: FixedAssetsController
        function onFailed(message) { SnackBarHost.announce(message, LSnackBar.Error) }
    }

    header: LAppBar {
        title: qsTr("Fixed Assets")
        LMenuButton {
            id: filterButton
            objectName: "assetFilterButton"
            iconName: "filter"
            label: qsTr("Filter")
            ToolTip.text: label
            ToolTip.visible: hovered

            menu: Menu {
                id: filterMenu
                objectName: "assetFilterMenu"

                PopupAccessibleName {
                    popup: filterMenu
                    name: filterButton.label
                }

                Repeater {
                    model: [
                        { value: "", label: qsTr("All") },
                        { value: "active", label: qsTr("Active") },
                        { value: "fully_depreciated", label: qsTr("Fully Depreciated") },
                        { value: "disposed", label: qsTr("Disposed") }
                    ]
                    MenuItem {
                        required property var modelData
                        objectName: "assetFilter_" + modelData.value
                        text: modelData.label
                        checkable: true
                        checked: FixedAssetsController.statusFilter === modelData.value
                        Accessible.name: text
                        onTriggered: FixedAssetsController.statusFilter = modelData.value
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LSideScroller {
            objectName: "assetSummary"
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 0
            visible: FixedAssetsController.hasSummary

            SummaryChip {
                objectName: "summaryAssets"
                iconName: "inventory"
                label: qsTr("Total Assets")
                value: String(FixedAssetsController.summary.assets ?? 0)
                tint: Theme.colors.primary
            }
            SummaryChip {
                objectName: "summaryBookValue"
                iconName: "money"
                label: qsTr("Book Value")
                value: FixedAssetsController.summary.bookValueText ?? ""
                tint: Theme.colors.secondary
            }
            SummaryChip {
                iconName: "arrowDown"
                label: qsTr("Total Depreciation")
                value: FixedAssetsController.summary.depreciationText ?? ""
                tint: Theme.colors.error
            }
            SummaryChip {
                iconName: "checkCircle"
                label: qsTr("Active")
                value: String(FixedAssetsController.summary.active ?? 0)
                tint: StatusColors.resolve("#22C55E", Theme.brightness).foreground
            }
        }
        LSearchBar {
            objectName: "assetSearch"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 8
            onSearchChanged: text => FixedAssetsController.searchText = text
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: !FixedAssetsController.assetsLoaded
                Accessible.name: qsTr("Loading")
            }
            Label {
                objectName: "assetsError"
                anchors.centerIn: parent
                visible: FixedAssetsController.assetsFailed
                text: qsTr("Error loading assets")
            }
            LEmptyState {
                objectName: "noAssets"
                anchors.fill: parent
                visible: FixedAssetsController.assetsLoaded && !FixedAssetsController.assetsFailed
                         && FixedAssetsController.assets.length === 0
                iconName: "building"
                title: qsTr("No fixed assets found")
                actionLabel: qsTr("Add Asset")
                action: () => formSheet.edit(null)
            }
            ListView {
                objectName: "assetList"
                anchors.fill: parent
                visible: FixedAssetsController.assets.length > 0
                clip: true
                spacing: 8
                bottomMargin: 88
                model: FixedAssetsController.assets
                delegate: AssetCard {
                    required property var modelData
                    asset: modelData
                    x: ResponsiveContext.contentPadding
                    width: ListView.view.width - 2 * ResponsiveContext.contentPadding
                    onOpened: detailSheet.show(modelData)
                }
            }
        }
    }

    LFloatingButton {
        objectName: "addAssetButton"
        label: qsTr("Add Asset")
        onClicked: formSheet.edit(null)
    }

    AssetDetailSheet {
        id: detailSheet
        dialogContext: screen
        onEditRequested: asset => formSheet.edit(asset)
    }

    AssetFormSheet {
        id: formSheet
    }

    component SummaryChip: Rectangle {
        property string iconName
        property string label
        property string value
        property color tint

        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: chipRow.implicitHeight + 16
        radius: 12
        color: Qt.alpha(tint, 0.1)
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value

        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 8
            LIcon {
                name: parent.parent.iconName
                size: 20
                color: parent.parent.tint
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: chipRow.parent.label
                    font.pixelSize: 11
                    color: chipRow.parent.tint
                }
                Label {
                    text: chipRow.parent.value
                    font.weight: Font.Bold
                    color: chipRow.parent.tint
                }
            }
        }
    }
}
