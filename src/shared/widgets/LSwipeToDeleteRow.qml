import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A list row that reveals a delete area when swiped towards the start, from the end side
// (mirrored in Arabic). A full swipe emits deleteRequested(); the list removes the row or,
// when the user declines, calls swipe.close().
SwipeDelegate {
    id: row

    property string deleteLabel: qsTr("Delete", "swipe action")

    signal deleteRequested()

    readonly property bool mirroredLayout: LayoutMirroring.enabled

    swipe.left: mirroredLayout ? deleteArea : null
    swipe.right: mirroredLayout ? null : deleteArea
    swipe.onCompleted: deleteRequested()

    Component {
        id: deleteArea

        Rectangle {
            objectName: "deleteArea"
            width: row.width
            height: row.height
            color: Theme.colors.error

            RowLayout {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                LIcon {
                    name: "delete"
                    size: 20
                    color: Theme.colors.onError
                }
                Label {
                    text: row.deleteLabel
                    color: Theme.colors.onError
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
