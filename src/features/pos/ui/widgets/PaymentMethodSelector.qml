import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The payment choice of the checkout: three equal cards, one per method, the chosen one
// highlighted; a tap sets Checkout's payment method.
ColumnLayout {
    id: selector

    // The main cash account's code under "Cash"; "" shows no second line.
    property string cashAccountCode

    spacing: 8

    component PaymentCard: AbstractButton {
        id: card

        property string iconName
        property int method
        property string detail

        readonly property bool selected: Checkout.paymentMethod === method

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        checkable: true
        checked: selected
        padding: 10
        Accessible.name: text
        Accessible.checked: selected
        onClicked: Checkout.paymentMethod = method
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: ColumnLayout {
            spacing: 4

            LIcon {
                Layout.alignment: Qt.AlignHCenter
                name: card.iconName
                color: card.selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
            }
            Label {
                Layout.fillWidth: true
                text: card.text
                color: card.selected ? Theme.colors.primary : Theme.colors.onSurface
                font.weight: card.selected ? Font.DemiBold : Font.Normal
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Label {
                objectName: "paymentCardDetail"
                Layout.fillWidth: true
                visible: card.detail !== ""
                text: card.detail
                font.pixelSize: Theme.textTheme.bodySmall.size
                color: Theme.colors.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }

        background: Rectangle {
            radius: 12
            color: card.selected ? Qt.alpha(Theme.colors.primary, 0.08) : "transparent"
            border.width: card.selected ? 2 : 1
            border.color: card.visualFocus ? Theme.colors.onSurface
                          : card.selected ? Theme.colors.primary : Theme.colors.outlineVariant

            Behavior on color { ColorAnimation { duration: 150 } }
        }
    }

    Label {
        text: qsTr("Payment Method")
        font.weight: Font.DemiBold
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        PaymentCard {
            objectName: "payCash"
            iconName: "money"
            text: qsTr("Cash")
            method: PosTypes.Cash
            detail: selector.cashAccountCode
        }
        PaymentCard {
            objectName: "payCard"
            iconName: "badge"
            text: qsTr("Card")
            method: PosTypes.Card
        }
        PaymentCard {
            objectName: "payBankTransfer"
            iconName: "bank"
            text: qsTr("Bank Transfer")
            method: PosTypes.BankTransfer
        }
    }
}
