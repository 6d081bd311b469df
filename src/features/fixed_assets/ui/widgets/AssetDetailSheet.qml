import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One asset's figures, with Edit and Dispose for an active asset and Delete for a disposed
// one; a fully depreciated asset offers nothing.
LBottomSheet {
    id: sheet

    objectName: "assetDetailSheet"

    property var asset: ({})
    // The item the confirmation dialogs open over.
    property Item dialogContext
    readonly property string displayName: asset.id ? DisplayName.of(asset.name, asset.nameAr, ResponsiveContext.isRtl) : ""
    readonly property string years: qsTr(" years")

    signal editRequested(var asset)

    function show(row) {
        asset = row
        FixedAssetsController.showAsset(row.id)
        open()
    }

    title: displayName

    Connections {
        target: FixedAssetsController
        function onConfirmed() { sheet.close() }
    }

    Flickable {
        objectName: "assetDetails"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: details.implicitHeight
        contentHeight: details.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: details
            width: parent.width
            spacing: 8

            RecordRefusal {
                Layout.fillWidth: true
                entityType: "fixed_asset"
                recordId: sheet.asset.id ?? ""
                settles: true
                onGone: sheet.close()
            }
            // The asset left this device while the sheet was open: nothing can be done to it.
            Label {
                objectName: "recordGone"
                Layout.fillWidth: true
                visible: FixedAssetsController.gone
                text: FixedAssetsController.failure
                color: Theme.colors.error
                wrapMode: Text.WordWrap
                Accessible.name: text
            }
            RowLayout {
                visible: (sheet.asset.location ?? "") !== ""
                spacing: 6
                LIcon {
                    name: "store"
                    size: 18
                    color: Theme.colors.onSurfaceVariant
                }
                Label {
                    text: sheet.asset.location ?? ""
                    color: Theme.colors.onSurfaceVariant
                }
            }
            LInfoRow { label: qsTr("Purchase Date"); value: sheet.asset.purchaseDateText ?? "" }
            LInfoRow { label: qsTr("Purchase Price"); value: sheet.asset.purchasePriceText ?? "" }
            LInfoRow { label: qsTr("Book Value"); value: sheet.asset.bookValueText ?? "" }
            LInfoRow { label: qsTr("Accumulated Depreciation"); value: sheet.asset.accumulatedText ?? "" }
            LInfoRow { label: qsTr("Salvage Value"); value: sheet.asset.salvageText ?? "" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.colors.outlineVariant
            }
            LInfoRow {
                label: qsTr("Depreciation Method")
                value: sheet.asset.method === "declining_balance" ? qsTr("Declining Balance") : qsTr("Straight Line")
            }
            LInfoRow { label: qsTr("Depreciation Rate"); value: sheet.asset.rateText ?? "" }
            LInfoRow { label: qsTr("Useful Life"); value: (sheet.asset.usefulLifeYears ?? 0) + sheet.years }
            LInfoRow { label: qsTr("Remaining Life"); value: (sheet.asset.remainingYears ?? 0) + sheet.years }
            LInfoRow { label: qsTr("Annual Depreciation"); value: sheet.asset.annualText ?? "" }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: sheet.asset.status === "active"
        spacing: 12
        LButton {
            objectName: "editAssetButton"
            Layout.fillWidth: true
            variant: LButton.Outlined
            label: qsTr("Edit")
            iconName: "edit"
            Accessible.name: label
            pressAction: () => {
                const row = sheet.asset
                sheet.close()
                Qt.callLater(() => sheet.editRequested(row))
            }
        }
        LButton {
            objectName: "disposeAssetButton"
            Layout.fillWidth: true
            label: qsTr("Dispose")
            iconName: "delete"
            color: Theme.colors.error
            Accessible.name: label
            pressAction: () => FixedAssetsController.dispose(sheet.dialogContext, sheet.asset.id)
        }
    }
    LButton {
        objectName: "deleteAssetButton"
        Layout.fillWidth: true
        visible: sheet.asset.status === "disposed"
        label: qsTr("Delete")
        iconName: "delete"
        color: Theme.colors.error
        Accessible.name: label
        pressAction: () => FixedAssetsController.deleteAsset(sheet.dialogContext, sheet.asset.id)
    }
}
