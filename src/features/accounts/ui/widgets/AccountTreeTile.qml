import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One row of the chart and, while expanded, its children, one level deeper. The row reads its
// own children (their number shows as a pill), so the tree opens one level at a time. The
// rows below are made by `tileComponent` (this type, given by the screen).
Column {
    id: tile

    property string accountId
    property string code
    property string name
    property var nameAr
    property string type
    property bool isParent
    property bool isSystem
    property real balance
    property int depth: 0
    // {edit(id), remove(id, isSystem), open(id)}: what the screen does for a row.
    property var actions
    property Component tileComponent
    property bool expanded: false

    readonly property var children_: accountId === "" ? null : AccountLists.children(accountId)
    readonly property bool countKnown: children_ !== null && children_.loaded
    readonly property int childCount: countKnown ? children_.count : 0
    readonly property bool opens: childCount > 0 || isParent
    readonly property string shownName: LedgerFacts.accountName(name, nameAr, code, ResponsiveContext.isRtl)

    objectName: "accountTile_" + code

    LTile {
        id: row
        objectName: "accountRow_" + tile.code
        width: tile.width
        height: Math.max(56, line.implicitHeight + 16)
        padding: 0
        Accessible.name: tile.code + " " + tile.shownName
        onClicked: {
            if (tile.opens)
                tile.expanded = !tile.expanded
            else
                tile.actions.open(tile.accountId)
        }

        contentItem: RowLayout {
            id: line
            spacing: 8

            Item {
                Layout.preferredWidth: tile.depth * 20 + 12
            }
            Item {
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                LIcon {
                    objectName: "treeArrow"
                    anchors.centerIn: parent
                    visible: tile.countKnown && tile.opens
                    name: tile.expanded ? "chevronDown" : "chevronEnd"
                    size: 20
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }
            AccountCodeChip {
                code: tile.code
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "accountName"
                    Layout.fillWidth: true
                    text: tile.shownName
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.weight: tile.isParent ? Font.DemiBold : Font.Normal
                }
                RowLayout {
                    visible: tile.isParent
                    spacing: 4
                    LIcon {
                        name: "folder"
                        size: 14
                        color: ResponsiveContext.colors.primary
                    }
                    Label {
                        text: qsTr("Parent Account")
                        color: ResponsiveContext.colors.onSurfaceVariant
                        font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
                    }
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
            Rectangle {
                objectName: "childCount"
                visible: tile.childCount > 0
                implicitWidth: Math.max(22, countText.implicitWidth + 10)
                implicitHeight: countText.implicitHeight + 4
                radius: height / 2
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                Label {
                    id: countText
                    anchors.centerIn: parent
                    text: tile.childCount
                    color: ResponsiveContext.colors.primary
                    font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
                    font.weight: Font.DemiBold
                }
            }
            AccountTypeBadge {
                visible: tile.depth === 0
                type: tile.type
            }
            LIcon {
                objectName: "systemLock"
                visible: tile.isSystem
                name: "lock"
                size: 18
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            LIconButton {
                objectName: "editAccount_" + tile.code
                visible: !tile.isSystem
                iconName: "edit"
                label: qsTr("Edit")
                onClicked: tile.actions.edit(tile.accountId)
            }
            LIconButton {
                objectName: "deleteAccount_" + tile.code
                visible: !tile.isSystem
                iconName: "delete"
                iconColor: ResponsiveContext.colors.error
                label: qsTr("Delete")
                onClicked: tile.actions.remove(tile.accountId, tile.isSystem)
            }
            Item {
                Layout.preferredWidth: 4
            }
        }
    }

    ProgressBar {
        x: (tile.depth + 1) * 20 + 12
        width: tile.width - x - 12
        visible: tile.expanded && !tile.countKnown
        indeterminate: true
    }

    Repeater {
        model: tile.expanded && tile.countKnown ? tile.children_ : null
        delegate: Loader {
            required property var model
            width: tile.width
            sourceComponent: tile.tileComponent
            onLoaded: {
                item.accountId = model.id
                item.code = Qt.binding(() => model.code)
                item.name = Qt.binding(() => model.name)
                item.nameAr = Qt.binding(() => model.nameAr)
                item.type = Qt.binding(() => model.type)
                item.isParent = Qt.binding(() => model.isParent)
                item.isSystem = Qt.binding(() => model.isSystem)
                item.balance = Qt.binding(() => model.currentBalance)
                item.depth = tile.depth + 1
                item.actions = tile.actions
                item.tileComponent = tile.tileComponent
            }
        }
    }
}
