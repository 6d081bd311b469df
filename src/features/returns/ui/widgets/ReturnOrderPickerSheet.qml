import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The order sheet of the create sales return screen: the completed orders `orders` has
// read, narrowed by the search (server id or local id, as typed). A tap emits
// picked(orderId) and closes the sheet.
LBottomSheet {
    id: sheet

    property ReturnOrderPicker orders

    signal picked(string orderId)

    objectName: "returnOrderSheet"
    title: qsTr("Load from Order")
    height: parent ? parent.height * 0.7 : implicitHeight
    focusField: searchBar

    LSearchBar {
        id: searchBar
        objectName: "orderSearchBar"
        Layout.fillWidth: true
        hint: qsTr("Search")
        debounceMs: 0
        onSearchChanged: text => sheet.orders.search = text
    }
    LPickList {
        emptyText: qsTr("No data available")
        empty.objectName: "noOrdersFound"
        list.objectName: "orderPickList"
        list.model: sheet.orders ? sheet.orders.rows : []

        list.delegate: LTile {
            id: row

            required property var modelData

            objectName: "orderPick_" + modelData.orderId
            width: ListView.view.width
            Accessible.name: modelData.title
            onClicked: {
                sheet.picked(modelData.orderId)
                sheet.close()
            }

            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 20
                    color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                    Label {
                        anchors.centerIn: parent
                        text: "#"
                        font.weight: Font.Bold
                        color: ResponsiveContext.colors.primary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "orderTitle"
                        Layout.fillWidth: true
                        text: row.modelData.title
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "orderSubtitle"
                        Layout.fillWidth: true
                        text: row.modelData.subtitle
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                LIcon {
                    name: "chevronEnd"
                    size: 18
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }
        }
    }
}
