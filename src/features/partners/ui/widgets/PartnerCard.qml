import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One partner: the initial on a round badge, the shown name (marked while inactive), the
// capital and share, the join date, and a menu to edit, switch the status or delete. A tap
// edits the partner.
LCard {
    id: card

    // One row of PartnersController.partners.
    property var partner: ({
        id: "", name: "", nameAr: "", isActive: true, capitalText: "", shareText: "", joinDate: new Date(),
        joinedText: "", phone: "", email: "", notes: "", capitalField: "", shareField: ""
    })
    readonly property string shownName: DisplayName.of(partner.name, partner.nameAr, ResponsiveContext.isRtl)

    signal editRequested()
    signal deleteRequested()

    objectName: "partnerCard_" + partner.name
    Accessible.name: shownName
    tapAction: () => card.editRequested()

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 22
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
            Label {
                objectName: "partnerInitial"
                anchors.centerIn: parent
                text: PartnersController.initialOf(card.shownName)
                font.pixelSize: 18
                font.weight: Font.Bold
                color: ResponsiveContext.colors.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                id: nameRow
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "partnerName"
                    // The room the mark leaves, cut only when the name is longer (a width
                    // taken from the row itself would loop and leave the name a few pixels wide).
                    Layout.fillWidth: true
                    text: card.shownName
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.weight: Font.DemiBold
                }
                Label {
                    id: inactiveLabel
                    objectName: "inactiveLabel"
                    visible: !card.partner.isActive
                    text: qsTr("Inactive")
                    font.pixelSize: 11
                    color: ResponsiveContext.colors.error
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                LIcon {
                    name: "money"
                    size: 16
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    objectName: "partnerCapital"
                    text: card.partner.capitalText
                }
                LIcon {
                    Layout.leftMargin: 8
                    name: "percent"
                    size: 16
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    objectName: "partnerShare"
                    text: card.partner.shareText
                    color: ResponsiveContext.colors.primary
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                objectName: "partnerJoined"
                Layout.fillWidth: true
                text: qsTr("Joined") + ": " + card.partner.joinedText
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
        LIconButton {
            id: menuButton
            objectName: "partnerMenuButton"
            iconName: "moreVert"
            label: qsTr("More options")
            onClicked: menu.popup()

            Menu {
                id: menu
                objectName: "partnerMenu"

                PopupAccessibleName {
                    popup: menu
                    name: menuButton.label
                }
                MenuItem {
                    objectName: "partnerEdit"
                    text: qsTr("Edit")
                    Accessible.name: text
                    onTriggered: card.editRequested()
                }
                MenuItem {
                    objectName: "partnerToggle"
                    text: card.partner.isActive ? qsTr("Deactivate") : qsTr("Activate")
                    Accessible.name: text
                    onTriggered: PartnersController.toggleStatus(card.partner.id)
                }
                MenuItem {
                    objectName: "partnerDelete"
                    text: qsTr("Delete")
                    Accessible.name: text
                    palette.windowText: ResponsiveContext.colors.error
                    onTriggered: card.deleteRequested()
                }
            }
        }
    }
}
