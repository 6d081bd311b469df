import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova.Core

// A list row that reveals a delete area when swiped towards the start, from the end side
// (mirrored in Arabic). A full swipe emits deleteRequested(); the list removes the row or,
// when the user declines, calls swipe.close(). The row has no colour of its own: it shows
// the card or page it sits on, and the delete area paints only the strip the row has left.
SwipeDelegate {
    id: row

    property string deleteLabel: qsTr("Delete", "swipe action")

    signal deleteRequested()

    readonly property bool mirroredLayout: LayoutMirroring.enabled

    swipe.left: mirroredLayout ? deleteArea : null
    swipe.right: mirroredLayout ? null : deleteArea
    swipe.onCompleted: deleteRequested()

    background: LRowBackground {
        control: row
        rippleEnabled: row.swipe.position === 0
    }

    Component {
        id: deleteArea

        Item {
            width: row.width
            height: row.height

            Rectangle {
                objectName: "deleteArea"
                // Anchors mirror in Arabic, where the area is on the left.
                anchors.right: parent.right
                width: Math.abs(row.swipe.position) * row.width
                height: parent.height
                clip: true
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
}
