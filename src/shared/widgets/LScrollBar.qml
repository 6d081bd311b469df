import QtQuick
import QtQuick.Controls

// The vertical scroll bar of a scrolled view, standing beside the view at its end side (the
// right in English, the left in Arabic, where the amounts end) instead of over its rows:
// `ScrollBar.vertical: LScrollBar { view: table }`, the view leaving `room` at its end side
// (`anchors.rightMargin: bar.room`, mirrored with the layout). The view's parent must not be
// a layout: the bar stands in it too.
ScrollBar {
    id: bar

    property Flickable view: null
    // The width the view leaves free for the bar: the bar's while the rows overflow, else 0.
    readonly property alias room: bar.givenRoom
    property real givenRoom: 0

    // Set after the change that moved the size, never amid it: the view's new width lays its
    // rows out again, which must not happen while a positioner places them.
    function measureRoom() {
        givenRoom = size < 1 ? width : 0
    }
    onSizeChanged: Qt.callLater(measureRoom)
    onWidthChanged: Qt.callLater(measureRoom)

    objectName: "scrollBar"
    parent: view ? view.parent : null
    anchors.top: view ? view.top : undefined
    anchors.bottom: view ? view.bottom : undefined
    anchors.left: view ? view.right : undefined
}
