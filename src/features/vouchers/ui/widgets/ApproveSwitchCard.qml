import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The "Approve Immediately" switch of a quick voucher form (`controller`, a
// QuickVoucherController), in a card with what it does; its icon turns green while on.
LCard {
    id: card

    property QuickVoucherController controller

    objectName: "approveCard"
    Layout.fillWidth: true

    RowLayout {
        width: parent.width
        spacing: 12
        LIcon {
            name: "checkCircle"
            size: 24
            color: card.controller?.approveAtOnce ? "#22C55E" : Theme.colors.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: ResponsiveContext.l10n.approveImmediately
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
            }
            Label {
                Layout.fillWidth: true
                text: ResponsiveContext.l10n.approveImmediatelyDesc
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.textTheme.bodySmall.size
                color: Theme.colors.onSurfaceVariant
            }
        }
        Switch {
            objectName: "approveSwitch"
            checked: card.controller?.approveAtOnce ?? false
            Accessible.name: ResponsiveContext.l10n.approveImmediately
            onToggled: card.controller.approveAtOnce = checked
        }
    }
}
