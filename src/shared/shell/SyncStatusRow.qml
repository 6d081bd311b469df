import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// How many local changes the server refused for good, else that the sync failed (the database
// cannot be opened, or the last pull failed), else that a sync runs (the first one too, until
// it ends), else how many local changes wait for the server, or that none does. Only shows.
RowLayout {
    id: row

    property int count: 0
    property bool failed: false
    property int refused: 0
    property bool running: false
    // What the running sync does ("Fetching Products"), in the active language.
    property string runningText

    readonly property bool pending: count > 0
    readonly property color tint: failed ? ResponsiveContext.colors.error
                                         : running || pending ? ResponsiveContext.colors.primary
                                                   : StatusColors.resolve("#16A34A", Theme.brightness).foreground

    spacing: 6

    LIcon {
        name: row.failed ? "cloudOff" : row.running || row.pending ? "sync" : "cloudDone"
        size: 16
        strokeWidth: 1.8
        color: row.tint
    }
    Label {
        objectName: "syncStatusText"
        Layout.fillWidth: true
        text: row.refused > 0 ? qsTr("Refused by the server") + ": " + row.refused
                              : row.failed ? qsTr("Sync Failed")
                                           : row.running ? row.runningText
                                                         : row.pending ? qsTr("Pending Sync") + ": " + row.count
                                                                       : qsTr("Sync Complete")
        elide: Text.ElideRight
        color: row.tint
        font.pixelSize: ResponsiveContext.textTheme.labelMedium.size
        font.weight: ResponsiveContext.textTheme.labelMedium.weight
    }
}
