import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// The list of a picker sheet with its states: a spinner until `loaded`, then `emptyText`
// while it has no rows, else the rows. The sheet names the parts through `list` (objectName,
// model, delegate, ...) and `empty` (objectName).
Item {
    id: pick

    property bool loaded: true
    property string emptyText
    readonly property alias list: view
    readonly property alias empty: emptyLabel

    Layout.fillWidth: true
    Layout.fillHeight: true

    BusyIndicator {
        anchors.centerIn: parent
        visible: !pick.loaded
        running: visible
    }
    Label {
        id: emptyLabel
        anchors.centerIn: parent
        visible: pick.loaded && view.count === 0
        text: pick.emptyText
        color: ResponsiveContext.colors.onSurfaceVariant
    }
    ListView {
        id: view
        anchors.fill: parent
        visible: pick.loaded && count > 0
        clip: true
        ScrollBar.vertical: ScrollBar {}
    }
}
