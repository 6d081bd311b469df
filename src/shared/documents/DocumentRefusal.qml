import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A document's change that the server refused for good, with the server's message: shown on
// the document wherever it is listed or opened, until it is sent again.
Label {
    property string message
    // The refused change is the record's deletion.
    property bool removal: false
    // Refused as the server no longer holds the record.
    property bool gone: false

    visible: message !== ""
    text: removal ? qsTr("Deletion refused by the server: %1").arg(message)
                  : gone ? qsTr("Refused by the server: the record was deleted there (%1)").arg(message)
                         : qsTr("Refused by the server: %1").arg(message)
    color: ResponsiveContext.colors.error
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
    font.weight: Font.Medium
}
