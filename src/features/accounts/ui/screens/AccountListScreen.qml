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

        chips: LChipRow {
            objectName: "accountTypeChips"
            namePrefix: "typeChip_"
            chips: [{ value: "", label: qsTr("All", "account type chip") }].concat(
                       ["asset", "liability", "equity", "revenue", "expense"].map(
                           type => ({ value: type, label: LedgerFacts.typeGroupLabel(type) })))
            selectedValue: AccountLists.typeFilter
            onChosen: value => AccountLists.typeFilter = value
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
