import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The chart of accounts: the tree of the root accounts, opened one level at a time, or with
// a search text the flat list of matching accounts; both under the type chips. The type
// filter and the search text are shared for the run.
Page {
    id: screen

    objectName: "accountListScreen"

    readonly property bool searching: AccountLists.searched.search !== ""
    readonly property var shownList: searching ? AccountLists.searched.list : AccountLists.roots
    readonly property var rowActions: ({
        edit: id => Router.pushNamed("account-edit", { id: id }),
        remove: (id, isSystem) => deleter.deleteAccount(screen, id, isSystem),
        open: id => Router.pushNamed("account-detail", { id: id })
    })

    title: qsTr("Chart of Accounts")
    Component.onCompleted: pane.searchBar.text = AccountLists.searched.search

    AccountDeleteAction {
        id: deleter
        objectName: "accountDeleter"
        onFinished: (message, success) => snack.show(message, success ? LSnackBar.Success : LSnackBar.Error)
    }

    Component {
        id: treeTile
        AccountTreeTile {}
    }

    header: LAppBar {
        title: qsTr("Chart of Accounts")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchBar.objectName: "accountSearch"
        onSearchEdited: text => AccountLists.searched.search = text
        loading: !screen.shownList.loaded

        chips: Flickable {
            id: chipRow
            objectName: "accountTypeChips"
            Layout.fillWidth: true
            Layout.preferredHeight: chipLine.implicitHeight
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            contentWidth: chipLine.implicitWidth
            contentHeight: chipLine.implicitHeight
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: chipLine
                // A Row mirrors its children, not its own place in the flickable.
                x: LayoutMirroring.enabled ? Math.max(0, chipRow.width - width) : 0
                spacing: 8

                Repeater {
                    model: ["", "asset", "liability", "equity", "revenue", "expense"]
                    LChip {
                        required property string modelData
                        objectName: "typeChip_" + (modelData || "all")
                        text: modelData === "" ? qsTr("All", "account type chip") : LedgerFacts.typeGroupLabel(modelData)
                        checked: AccountLists.typeFilter === modelData
                        onClicked: {
                            checked = Qt.binding(() => AccountLists.typeFilter === modelData)
                            AccountLists.typeFilter = modelData
                        }
                    }
                }
            }
        }

        empty.objectName: "accountsEmpty"
        empty.iconName: "list"
        empty.title: qsTr("No accounts found")
        empty.actionLabel: qsTr("Add Account")
        empty.action: () => Router.pushNamed("account-add")

        list.objectName: "accountList"
        list.model: screen.shownList
        list.delegate: Loader {
            required property var model
            width: ListView.view.width
            sourceComponent: screen.searching ? flatRow : treeRow

            Component {
                id: treeRow
                AccountTreeTile {
                    accountId: model.id
                    code: model.code
                    name: model.name
                    nameAr: model.nameAr
                    type: model.type
                    isParent: model.isParent
                    isSystem: model.isSystem
                    balance: model.currentBalance
                    actions: screen.rowActions
                    tileComponent: treeTile
                }
            }
            Component {
                id: flatRow
                AccountFlatTile {
                    accountId: model.id
                    code: model.code
                    name: model.name
                    nameAr: model.nameAr
                    type: model.type
                    isParent: model.isParent
                    isSystem: model.isSystem
                    balance: model.currentBalance
                    onClicked: Router.pushNamed("account-detail", { id: model.id })
                }
            }
        }
    }

    LFloatingButton {
        objectName: "addAccountButton"
        label: qsTr("Add Account")
        onClicked: Router.pushNamed("account-add")
    }

    LSnackBar {
        id: snack
    }
}
