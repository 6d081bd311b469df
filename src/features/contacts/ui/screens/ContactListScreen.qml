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

        chips: Flickable {
            id: chipRow
            objectName: "contactKindChips"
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
                    model: [
                        { kind: "", label: qsTr("All", "contact kind chip") },
                        { kind: "customer", label: qsTr("Customers") },
                        { kind: "supplier", label: qsTr("Suppliers") },
                        { kind: "employee", label: qsTr("Employees") }
                    ]
                    LChip {
                        required property var modelData
                        objectName: "kindChip_" + (modelData.kind || "all")
                        text: modelData.label
                        checked: ContactListState.kindFilter === modelData.kind
                        onClicked: {
                            checked = Qt.binding(() => ContactListState.kindFilter === modelData.kind)
                            if (modelData.kind === "")
                                ContactListState.kindFilter = ""
                            else
                                ContactListState.toggleKind(modelData.kind)
                        }
                    }
                }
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
