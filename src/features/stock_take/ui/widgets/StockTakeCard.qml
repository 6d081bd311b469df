import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One stock take of the list: status tile, reference and date, scope chip, notes, the
// delete button (not for completed takes) and the status badge. A tap opens it.
LCard {
    id: card

    property string takeId
    property string reference
    property string dayText
    property string status
    property string scopeType
    property string notes

    readonly property var statusFacts: DocumentStatuses.badge("stock_take", status, ResponsiveContext.l10n, Theme.isDark)
    readonly property var scopeFacts: StockTakeFacts.scopeChip(scopeType, ResponsiveContext.l10n)

    signal opened()
    signal deleteRequested()

    objectName: "stockTakeCard_" + takeId
    Accessible.name: reference
    tapAction: () => card.opened()

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 44
            implicitHeight: 44
            radius: 10
            color: card.statusFacts.background

            LIcon {
                anchors.centerIn: parent
                name: card.statusFacts.icon
                size: 22
                color: card.statusFacts.foreground
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "stockTakeReference"
                Layout.fillWidth: true
                text: card.reference
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: Font.Bold
            }
            Label {
                Layout.fillWidth: true
                text: card.dayText
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            LDocumentStatusBadge {
                objectName: "stockTakeScopeChip"
                visible: card.scopeFacts.shown
                facts: card.scopeFacts
                size: LDocumentStatusBadge.Medium
                showsIcon: true
            }
            Label {
                objectName: "stockTakeNotes"
                Layout.fillWidth: true
                visible: card.notes !== ""
                text: card.notes
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            RecordRefusal {
                objectName: "stockTakeRefused"
                Layout.fillWidth: true
                recordId: card.takeId
                // A deleted take comes back here when the server refuses its deletion.
                settles: true
            }
        }

        LIconButton {
            objectName: "deleteStockTake_" + card.takeId
            Layout.alignment: Qt.AlignTop
            visible: DocumentStatuses.allows("stock_take", card.status, "delete")
            iconName: "delete"
            label: qsTr("Delete")
            iconColor: StockTakeFacts.hue("red")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: card.deleteRequested()
        }
        LDocumentStatusBadge {
            objectName: "stockTakeStatus"
            Layout.alignment: Qt.AlignTop
            kind: "stock_take"
            status: card.status
            size: LDocumentStatusBadge.Medium
        }
    }
}
