import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of items flicked sideways when wider than its place. A flickable does not mirror:
// in Arabic it opens at the row's start, the right end, so the first item is in sight, and a
// row narrower than its place sits at the right.
Flickable {
    id: scroller

    // The items, laid out in the reading direction.
    default property alias items: line.data
    property alias spacing: line.spacing

    Layout.fillWidth: true
    Layout.preferredHeight: line.implicitHeight
    implicitHeight: line.implicitHeight
    contentWidth: line.implicitWidth
    contentHeight: line.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function showStart() {
        contentX = LayoutMirroring.enabled ? Math.max(0, contentWidth - width) : 0
    }
    onWidthChanged: showStart()
    onContentWidthChanged: showStart()
    LayoutMirroring.onEnabledChanged: showStart()

    Row {
        id: line
        // A Row mirrors its children, not its own place in the flickable.
        x: LayoutMirroring.enabled ? Math.max(0, scroller.width - width) : 0
        spacing: 8
    }
}
