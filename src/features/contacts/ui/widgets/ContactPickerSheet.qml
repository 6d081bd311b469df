import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The contact picker (quick vouchers, returns, the purchase's supplier): the contacts of one
// kind (customers for a receipt, suppliers for a payment) narrowed by a search and following
// the contacts table; a tap on a row emits picked(id, name, nameAr) with the contact's two
// names (nameAr may be null) and closes the sheet. Dismissed, it emits nothing.
LBottomSheet {
    id: sheet

    property string kind
    property string emptyText

    signal picked(string contactId, string name, var nameAr)

    objectName: "contactPickerSheet"
    height: parent ? parent.height * 0.6 : implicitHeight

    ContactPickerSearch {
        id: contacts
        kind: sheet.kind
    }
    // Read once the kind is set, so the list is made for it.
    readonly property var rows: contacts.kind !== "" ? contacts.list : null
    readonly property bool loaded: rows !== null && rows.loaded

    LSearchBar {
        objectName: "contactSearchBar"
        Layout.fillWidth: true
        hint: qsTr("Search")
        debounceMs: 0
        onTextChanged: contacts.search = text
    }
    LPickList {
        loaded: sheet.loaded
        emptyText: sheet.emptyText
        empty.objectName: "noContactsFound"
        list.objectName: "contactPickList"
        list.model: sheet.rows

        list.delegate: LTile {
            id: row

            required property var model
            readonly property string shownName: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)

            objectName: "contactPick_" + model.name
            width: ListView.view.width
            Accessible.name: shownName
            onClicked: {
                sheet.picked(model.id, model.name, model.nameAr)
                sheet.close()
            }

            contentItem: RowLayout {
                spacing: 12
                ContactAvatar {
                    implicitWidth: 36
                    implicitHeight: 36
                    name: row.shownName
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "contactPickName"
                        Layout.fillWidth: true
                        text: row.shownName
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: row.model.phone ?? ""
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: Theme.textTheme.bodySmall.size
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 32
                height: 1
                color: Theme.colors.divider
            }
        }
    }
}
