import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The customer of the checkout: a header showing the chosen one (or "Walk-in Customer")
// that opens a search, the walk-in choice and the matching customers. The choice lives in
// Checkout; the picker only sets and clears it. The walk-in choice is the shop's cash
// customer when it has one, which the list then leaves out.
ColumnLayout {
    id: picker

    property bool expanded: false
    readonly property bool hasCustomer: Checkout.selectedCustomerId !== ""
                                        && Checkout.selectedCustomerId !== Checkout.walkInCustomerId

    spacing: 8

    CustomerSearch {
        id: search
    }

    TextController {
        id: searchText
        onTextChanged: search.search = text
    }

    component CustomerTile: LTile {
        id: customerTile

        property string subtitle
        property bool selected: false
        property string iconName: "person"

        Layout.fillWidth: true
        padding: 8
        Accessible.name: text
        Accessible.checked: selected
        background: Rectangle {
            radius: 8
            color: customerTile.selected ? Qt.alpha(Theme.colors.primary, 0.08) : "transparent"
            border.width: customerTile.visualFocus ? 1.5 : 0
            border.color: Theme.colors.primary
        }
        contentItem: RowLayout {
            spacing: 10

            LIcon {
                name: customerTile.iconName
                size: 20
                color: customerTile.selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: customerTile.text
                    color: customerTile.selected ? Theme.colors.primary : Theme.colors.onSurface
                    font.weight: customerTile.selected ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    Layout.fillWidth: true
                    visible: customerTile.subtitle !== ""
                    text: customerTile.subtitle
                    font.pixelSize: Theme.textTheme.bodySmall.size
                    color: Theme.colors.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                }
            }
            LIcon {
                visible: customerTile.selected
                name: "checkCircle"
                size: 20
                color: Theme.colors.primary
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4

        LTile {
            objectName: "customerPickerHeader"
            Layout.fillWidth: true
            padding: 4
            text: qsTr("Select Customer")
            Accessible.name: text + ": " + customerName.text
            onClicked: picker.expanded = !picker.expanded
            contentItem: RowLayout {
                spacing: 8

                LIcon {
                    name: "person"
                    size: 20
                    color: Theme.colors.onSurfaceVariant
                }
                Label {
                    text: qsTr("Select Customer")
                    font.weight: Font.DemiBold
                }
                Label {
                    id: customerName
                    objectName: "chosenCustomer"
                    Layout.fillWidth: true
                    text: picker.hasCustomer ? DisplayName.of(Checkout.selectedCustomerName, Checkout.selectedCustomerNameAr,
                                                               ResponsiveContext.isRtl)
                                             : qsTr("Walk-in Customer")
                    color: picker.hasCustomer ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                }
                LIcon {
                    visible: !picker.hasCustomer
                    name: picker.expanded ? "arrowUp" : "chevronDown"
                    size: 18
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }
        LIconButton {
            objectName: "clearCustomer"
            visible: picker.hasCustomer
            iconName: "close"
            iconSize: 16
            iconColor: Theme.colors.error
            label: qsTr("Walk-in Customer")
            onClicked: Checkout.chooseWalkIn()
        }
    }

    ColumnLayout {
        objectName: "customerPickerBody"
        visible: picker.expanded
        Layout.fillWidth: true
        spacing: 4

        LTextField {
            objectName: "customerSearchField"
            Layout.fillWidth: true
            hint: qsTr("Search")
            prefixIconName: "search"
            controller: searchText
        }
        CustomerTile {
            objectName: "walkInCustomer"
            text: qsTr("Walk-in Customer")
            iconName: "person"
            selected: !picker.hasCustomer
            onClicked: {
                Checkout.chooseWalkIn()
                picker.expanded = false
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 24
            implicitHeight: 24
            visible: !search.list.loaded
            running: visible
        }
        Label {
            objectName: "noCustomers"
            visible: search.list.loaded && search.list.count === 0
            text: qsTr("No customers found")
            font.pixelSize: Theme.textTheme.bodySmall.size
            color: Theme.colors.onSurfaceVariant
        }
        ListView {
            id: customerList
            objectName: "customerList"
            visible: count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 200)
            clip: true
            model: search.list
            delegate: CustomerTile {
                required property var model

                objectName: "customer_" + model.id
                width: ListView.view.width
                text: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
                subtitle: model.phone ? model.phone : ""
                selected: model.id === Checkout.selectedCustomerId
                onClicked: {
                    Checkout.selectCustomer(model.id, model.name, model.nameAr)
                    picker.expanded = false
                }
            }
        }
    }
}
