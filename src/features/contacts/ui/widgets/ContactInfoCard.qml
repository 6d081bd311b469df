import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The contact's information: avatar, name and kind badges, then a row for each of phone,
// e-mail, address and tax number that is set.
LCard {
    id: info

    // The contact row's columns by member name.
    property var contact: ({})
    readonly property string shownName: DisplayName.of(contact.name ?? "", contact.nameAr, ResponsiveContext.isRtl)

    title: qsTr("Contact Info")

    ColumnLayout {
        // The card's body has its own margins; its children take its width.
        width: parent.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ContactAvatar {
                objectName: "infoAvatar"
                name: info.shownName
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Label {
                    objectName: "infoName"
                    Layout.fillWidth: true
                    text: info.shownName
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                    font.weight: Font.DemiBold
                }
                ContactKindBadges {
                    objectName: "infoBadges"
                    Layout.fillWidth: true
                    isCustomer: info.contact.isCustomer ?? false
                    isSupplier: info.contact.isSupplier ?? false
                    isEmployee: info.contact.isEmployee ?? false
                }
            }
        }

        Repeater {
            model: [
                { key: "phone", icon: "phone" },
                { key: "email", icon: "email" },
                { key: "address", icon: "store" },
                { key: "taxNumber", icon: "receipt" }
            ]
            RowLayout {
                required property var modelData
                readonly property string value: info.contact[modelData.key] ?? ""

                objectName: "infoRow_" + modelData.key
                Layout.fillWidth: true
                visible: value !== ""
                spacing: 8

                LIcon {
                    name: parent.modelData.icon
                    size: 18
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    text: parent.value
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
