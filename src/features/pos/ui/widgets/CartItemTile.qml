import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One cart line (a row of CartLineModel): thumbnail, name and remove, the price row that
// opens the edit dialog, the item discount when there is one, the quantity stepper, the
// unit chip when the product sells in several units, and the line total. It changes
// nothing itself: each action goes out as a signal the panel wires to the cart. Tab
// reaches every part a tap reaches (the price row, the discount, the stepper, the unit).
Rectangle {
    id: tile

    // The line, as a row of CartLineModel gives it.
    property string productId
    // What the cart panel names the line by in its actions.
    property string lineKey
    property string name
    property var nameAr
    property string image
    property double price
    property double quantity
    property string quantityText
    property double quantityLimit
    property bool atMinimum: false
    property double discount
    property string discountText
    property bool hasDiscount: false
    property double lineTotal
    property string unitName
    property var unitNameAr
    property var units: []
    property bool severalUnits: false

    signal stepRequested(int step)
    signal removeRequested()
    signal editRequested()
    signal discountRequested()
    signal unitPickerRequested()

    readonly property string baseUnitText: qsTr("Base Unit")
    readonly property string shownName: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)

    implicitHeight: body.implicitHeight + 24
    radius: 12
    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.outlineVariant

    RowLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        Rectangle {
            objectName: "cartItemThumb"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 48
            implicitHeight: 48
            radius: 8
            clip: true
            color: Theme.colors.chipBackground

            Image {
                id: picture
                anchors.fill: parent
                source: tile.image
                sourceSize.width: 96
                sourceSize.height: 96
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            LIcon {
                anchors.centerIn: parent
                visible: !picture.visible
                name: "inventory"
                size: 24
                color: Qt.alpha(Theme.colors.onSurfaceVariant, 0.5)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true

                Label {
                    objectName: "cartItemName"
                    Layout.fillWidth: true
                    text: tile.shownName
                    font.weight: Font.DemiBold
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                }
                LIconButton {
                    objectName: "cartItemRemove"
                    iconName: "delete"
                    iconColor: Theme.colors.error
                    label: qsTr("Remove %1").arg(tile.shownName)
                    onClicked: tile.removeRequested()
                }
            }

            LTile {
                objectName: "cartItemPriceRow"
                Layout.fillWidth: true
                padding: 2
                topInset: 0
                bottomInset: 0
                Accessible.name: ResponsiveContext.l10n.editCartItem
                onClicked: tile.editRequested()
                contentItem: RowLayout {
                    spacing: 4

                    Label {
                        objectName: "cartItemPriceText"
                        Layout.fillWidth: true
                        text: Formatters.unitPrice(tile.price, BaseCurrency.symbol) + " x " + tile.quantityText
                        color: Theme.colors.onSurfaceVariant
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                    LIcon {
                        name: "edit"
                        size: 14
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }

            LTile {
                objectName: "cartItemDiscount"
                visible: tile.hasDiscount
                padding: 2
                topInset: 0
                bottomInset: 0
                text: qsTr("Item Discount") + ": -" + Formatters.unitPrice(tile.discount, BaseCurrency.symbol)
                Accessible.name: text
                onClicked: tile.discountRequested()
                contentItem: Label {
                    text: parent.text
                    color: Theme.colors.error
                    font.pixelSize: Theme.textTheme.bodySmall.size
                    horizontalAlignment: Text.AlignLeft
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                // The quantity stepper: minus, the quantity, plus.
                Rectangle {
                    implicitWidth: stepper.implicitWidth
                    implicitHeight: stepper.implicitHeight
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.outlineVariant

                    RowLayout {
                        id: stepper
                        spacing: 0

                        LIconButton {
                            objectName: "cartItemMinus"
                            implicitWidth: 32
                            implicitHeight: 32
                            padding: 4
                            iconName: "minus"
                            iconSize: 16
                            iconColor: tile.atMinimum ? Theme.colors.error : Theme.colors.onSurfaceVariant
                            label: qsTr("Decrease quantity")
                            onClicked: tile.stepRequested(-1)
                        }
                        Label {
                            objectName: "cartItemQuantity"
                            Layout.minimumWidth: 40
                            text: tile.quantityText
                            horizontalAlignment: Text.AlignHCenter
                            font.weight: Font.DemiBold
                        }
                        LIconButton {
                            objectName: "cartItemPlus"
                            implicitWidth: 32
                            implicitHeight: 32
                            padding: 4
                            iconName: "add"
                            iconSize: 16
                            iconColor: Theme.colors.primary
                            label: qsTr("Increase quantity")
                            onClicked: tile.stepRequested(1)
                        }
                    }
                }

                LTile {
                    id: unitChip
                    objectName: "cartItemUnitChip"
                    visible: tile.severalUnits
                    // A long unit name (the Arabic "Base Unit") shortens on a phone, so the
                    // line's total stays on its card.
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.minimumWidth: 56
                    padding: 6
                    topInset: 0
                    bottomInset: 0
                    text: tile.unitName !== "" ? DisplayName.of(tile.unitName, tile.unitNameAr, ResponsiveContext.isRtl)
                                               : tile.baseUnitText
                    Accessible.name: text
                    onClicked: tile.unitPickerRequested()
                    background: Rectangle {
                        radius: 12
                        color: Theme.colors.chipBackground
                        border.width: parent.visualFocus ? 1.5 : 0
                        border.color: Theme.colors.primary
                    }
                    contentItem: RowLayout {
                        spacing: 4

                        LIcon {
                            name: "ruler"
                            size: 14
                            color: Theme.colors.primary
                        }
                        Label {
                            objectName: "cartItemUnitName"
                            Layout.fillWidth: true
                            text: unitChip.text
                            elide: Text.ElideRight
                            font.pixelSize: Theme.textTheme.bodySmall.size
                        }
                        LIcon {
                            name: "chevronDown"
                            size: 14
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                }

                Item { Layout.fillWidth: true }

                Label {
                    objectName: "cartItemTotal"
                    text: Formatters.amount(tile.lineTotal, 2, BaseCurrency.symbol)
                    color: Theme.colors.primary
                    font.weight: Font.Bold
                }
            }
        }
    }
}
