import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A search result of the chart: code, name over the type badge, and at the end the balance
// (a heading account shows a folder instead) and a lock for a system account.
LTile {
    id: tile

    property string accountId
    property string code
    property string name
    property var nameAr
    property string type
    property bool isParent
    property bool isSystem
    property real balance

    readonly property string shownName: LedgerFacts.accountName(name, nameAr, code, ResponsiveContext.isRtl)

    objectName: "accountFlat_" + code
    height: Math.max(64, line.implicitHeight + 16)
    leftPadding: ResponsiveContext.contentPadding
    rightPadding: ResponsiveContext.contentPadding
    Accessible.name: code + " " + shownName

    contentItem: RowLayout {
        id: line
        spacing: 12

        AccountCodeChip {
            code: tile.code
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                objectName: "accountName"
                Layout.fillWidth: true
                text: tile.shownName
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AccountTypeBadge {
                type: tile.type
            }
            RecordRefusal {
                Layout.fillWidth: true
                entityType: "account"
                recordId: tile.accountId
                settles: true
            }
        }
        Label {
            objectName: "accountBalance"
            visible: !tile.isParent
            text: LedgerFacts.balanceText(tile.balance)
            color: LedgerFacts.balanceColour(tile.balance)
            font.family: "monospace"
        }
        LIcon {
            visible: tile.isParent
            name: "folder"
            size: 20
            color: ResponsiveContext.colors.primary
        }
        LIcon {
            objectName: "systemLock"
            visible: tile.isSystem
            name: "lock"
            size: 18
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
