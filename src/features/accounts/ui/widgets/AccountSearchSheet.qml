import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The account picker's sheet: a live search (no delay) over the accounts that may receive
// postings, heading accounts never among them; a tap on a row emits picked() with the
// account's id, its name as shown and its code, and closes the sheet. Dismissed, it emits
// nothing. The query starts empty each time a sheet is made.
LBottomSheet {
    id: sheet

    signal picked(string accountId, string displayName, string code)

    objectName: "accountSearchSheet"
    title: qsTr("Select Account")
    height: parent ? parent.height * 0.75 : implicitHeight

    AccountPickerList {
        id: accounts
    }

    LSearchBar {
        id: searchBar
        objectName: "accountSearchBar"
        Layout.fillWidth: true
        hint: qsTr("Search accounts...")
        debounceMs: 0
        onTextChanged: accounts.search = text
    }
    Label {
        objectName: "leafAccountsNote"
        Layout.fillWidth: true
        text: qsTr("Only leaf accounts can receive transactions")
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        font.italic: true
        font.pixelSize: Theme.textTheme.bodySmall.size
        color: Theme.colors.onSurfaceVariant
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        BusyIndicator {
            objectName: "accountsLoading"
            anchors.centerIn: parent
            visible: !accounts.list.loaded
            running: visible
        }
        ColumnLayout {
            objectName: "noAccountsFound"
            anchors.centerIn: parent
            visible: accounts.list.loaded && accounts.list.count === 0
            spacing: 8
            LIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "searchOff"
                size: 48
                color: Qt.alpha(Theme.colors.onSurface, 0.3)
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No accounts found")
                color: Theme.colors.onSurfaceVariant
            }
        }
        ListView {
            objectName: "accountPickList"
            anchors.fill: parent
            visible: accounts.list.loaded && count > 0
            clip: true
            model: accounts.list
            ScrollBar.vertical: ScrollBar {}

            delegate: LTile {
                id: row

                required property var model
                readonly property var shown: accounts.rowOf(model.name, model.nameAr, model.code, model.type,
                                                            ResponsiveContext.isRtl)

                objectName: "accountPick_" + model.code
                width: ListView.view.width
                topPadding: 6
                bottomPadding: 6
                leftPadding: 4
                rightPadding: 4
                Accessible.name: shown.displayName + ", " + shown.subtitle
                onClicked: {
                    sheet.picked(model.id, shown.displayName, model.code)
                    sheet.close()
                }

                contentItem: RowLayout {
                    spacing: 12

                    Rectangle {
                        implicitWidth: 40
                        implicitHeight: 40
                        radius: 20
                        color: Qt.alpha(row.shown.colour, 0.12)
                        Label {
                            objectName: "accountAvatar"
                            anchors.centerIn: parent
                            text: row.shown.avatar
                            color: row.shown.colour
                            font.weight: Font.Bold
                            font.pixelSize: 12
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "accountPickName"
                            Layout.fillWidth: true
                            text: row.shown.displayName
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "accountPickSubtitle"
                            Layout.fillWidth: true
                            text: row.shown.subtitle
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: Theme.textTheme.bodySmall.size
                            color: Theme.colors.onSurfaceVariant
                        }
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.colors.divider
                }
            }
        }
    }
}
