import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Customers, suppliers and employees with a search and kind chips. The list follows the
// table; the kind filter is shared for the run, the search starts empty each time the
// screen opens.
Page {
    id: screen

    objectName: "contactListScreen"

    title: qsTr("Contacts")
    Component.onCompleted: ContactListState.search = ""

    ContactDeleteAction {
        id: deleter
        onDeleted: snack.show(qsTr("Contact deleted"), LSnackBar.Success)
        onDeclined: screen.closeSwipes()
        onRefused: message => {
            screen.closeSwipes()
            snack.show(message, LSnackBar.Error)
        }
    }

    function closeSwipes() {
        for (let i = 0; i < pane.list.count; ++i) {
            const row = pane.list.itemAtIndex(i)
            if (row)
                row.swipe.close()
        }
    }

    header: LAppBar {
        title: qsTr("Contacts")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchBar.objectName: "contactSearch"
        onSearchEdited: text => ContactListState.search = text
        loading: !ContactListState.contacts.loaded

        chips: LChipRow {
            objectName: "contactKindChips"
            namePrefix: "kindChip_"
            chips: [
                { value: "", label: qsTr("All", "contact kind chip") },
                { value: "customer", label: qsTr("Customers") },
                { value: "supplier", label: qsTr("Suppliers") },
                { value: "employee", label: qsTr("Employees") }
            ]
            selectedValue: ContactListState.kindFilter
            onChosen: value => {
                if (value === "")
                    ContactListState.kindFilter = ""
                else
                    ContactListState.toggleKind(value)
            }
        }

        empty.objectName: "contactsEmpty"
        empty.iconName: "contacts"
        empty.title: qsTr("No contacts found")
        empty.actionLabel: qsTr("Add Contact")
        empty.action: () => Router.pushNamed("contact-add")

        list.objectName: "contactList"
        list.model: ContactListState.contacts
        list.delegate: ContactCard {
            required property var model

            contactId: model.id
            name: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
            phone: model.phone ?? ""
            isCustomer: model.isCustomer
            isSupplier: model.isSupplier
            isEmployee: model.isEmployee
            balance: model.balance
            onClicked: Router.pushNamed("contact-detail", { id: contactId })
            onDeleteRequested: deleter.deleteContact(screen, contactId)

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: ResponsiveContext.colors.outlineVariant
            }
        }
    }

    LFloatingButton {
        objectName: "addContactButton"
        label: qsTr("Add Contact")
        onClicked: Router.pushNamed("contact-add")
    }

    LSnackBar {
        id: snack
    }
}
