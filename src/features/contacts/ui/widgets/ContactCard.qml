import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One contact of the list: avatar, name, phone and kind badges at the start, the balance at
// the end. Swiping from the end asks the screen to delete; the row stays until the list
// no longer holds the contact.
LSwipeToDeleteRow {
    id: card

    property string contactId
    property string name
    property string phone
    property bool isCustomer
    property bool isSupplier
    property bool isEmployee
    property real balance

    readonly property int balanceSign: LedgerFacts.signOf(balance)

    objectName: "contactCard_" + contactId
    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 12
    leftPadding: ResponsiveContext.contentPadding
    rightPadding: ResponsiveContext.contentPadding
    Accessible.name: name

    contentItem: RowLayout {
        spacing: 12

        ContactAvatar {
            Layout.alignment: Qt.AlignTop
            name: card.name
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "contactName"
                Layout.fillWidth: true
                text: card.name
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "contactPhone"
                Layout.fillWidth: true
                visible: card.phone !== ""
                text: card.phone
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            ContactKindBadges {
                objectName: "contactBadges"
                Layout.fillWidth: true
                Layout.topMargin: 2
                isCustomer: card.isCustomer
                isSupplier: card.isSupplier
                isEmployee: card.isEmployee
            }
        }

        Label {
            objectName: "contactBalance"
            text: Formatters.amount(card.balance)
            font.weight: Font.DemiBold
            color: card.balanceSign > 0 ? "#388E3C"
                 : card.balanceSign < 0 ? ResponsiveContext.colors.error : ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
