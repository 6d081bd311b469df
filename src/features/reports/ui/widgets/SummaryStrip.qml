import QtQuick
import QtQuick.Layouts
import Ledrova.Core

// The band of a report's stat chips (the children), spread evenly across the width.
Rectangle {
    id: strip

    default property alias chips: row.data

    objectName: "summaryStrip"
    implicitHeight: row.implicitHeight + 24
    color: ResponsiveContext.colors.chipBackground

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
    }
}
