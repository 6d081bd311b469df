import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One fixed asset: its name and location, the status pill, the depreciation bar and the
// purchase price, book value and accumulated depreciation. A tap opens the detail sheet.
LCard {
    id: card

    property var asset: ({ id: "", name: "", nameAr: "", location: "", status: "active", progress: 0,
                           percentText: "", purchasePrice: 0, bookValue: 0, accumulatedDepreciation: 0 })
    readonly property string displayName: DisplayName.of(asset.name, asset.nameAr, ResponsiveContext.isRtl)
    readonly property color statusColor: asset.status === "disposed" ? Theme.colors.error
                                       : StatusColors.resolve(asset.status === "active" ? "#22C55E" : "#F59E0B",
                                                              Theme.brightness).foreground
    readonly property string statusLabel: asset.status === "active" ? qsTr("Active")
                                        : asset.status === "disposed" ? qsTr("Disposed") : qsTr("Fully Depreciated")

    signal opened()

    objectName: "assetCard_" + asset.id
    // The name stands in the card's first row, beside the status: no title above it.
    Accessible.name: displayName
    tapAction: () => card.opened()

    ColumnLayout {
        width: parent.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            LIcon {
                name: "building"
                size: 24
                color: Theme.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.displayName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    font.weight: Font.DemiBold
                }
                Label {
                    Layout.fillWidth: true
                    visible: card.asset.location !== ""
                    text: card.asset.location
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.colors.onSurfaceVariant
                    font.pixelSize: Theme.textTheme.bodySmall.size
                }
            }
            Label {
                objectName: "assetStatus"
                text: card.statusLabel
                color: card.statusColor
                font.pixelSize: 11
                font.weight: Font.DemiBold
                leftPadding: 10
                rightPadding: 10
                topPadding: 3
                bottomPadding: 3
                background: Rectangle {
                    radius: height / 2
                    color: Qt.alpha(card.statusColor, 0.12)
                }
            }
        }
        RecordRefusal {
            Layout.fillWidth: true
            entityType: "fixed_asset"
            recordId: card.asset.id
            settles: true
        }
        Rectangle {
            objectName: "assetBar"
            Layout.fillWidth: true
            implicitHeight: 6
            radius: 3
            color: Theme.colors.outlineVariant
            Rectangle {
                width: parent.width * card.asset.progress
                height: parent.height
                radius: 3
                color: card.statusColor
                LayoutMirroring.enabled: ResponsiveContext.isRtl
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: qsTr("Depreciation")
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: Theme.textTheme.bodySmall.size
            }
            Label {
                objectName: "assetPercent"
                text: card.asset.percentText
                color: card.statusColor
                font.pixelSize: Theme.textTheme.bodySmall.size
            }
        }
        RowLayout {
            Layout.fillWidth: true
            ValueColumn {
                label: qsTr("Purchase")
                amount: card.asset.purchasePrice
            }
            ValueColumn {
                label: qsTr("Book Value")
                amount: card.asset.bookValue
            }
            ValueColumn {
                label: qsTr("Acc. Depr.")
                amount: card.asset.accumulatedDepreciation
            }
        }
    }

    component ValueColumn: ColumnLayout {
        property string label
        property real amount

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: parent.label
            horizontalAlignment: Text.AlignLeft
            color: Theme.colors.onSurfaceVariant
            font.pixelSize: Theme.textTheme.bodySmall.size
        }
        LAmountText {
            Layout.fillWidth: true
            amount: parent.amount
        }
    }
}
