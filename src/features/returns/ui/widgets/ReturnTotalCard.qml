import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// "Return Total" and the amount, large and bold in the primary colour, on a light tint of
// the primary colour (the theme has no primary container; this is about as light).
Rectangle {
    id: card

    property string totalText

    implicitHeight: row.implicitHeight + 32
    radius: 12
    color: Qt.alpha(ResponsiveContext.colors.primary, 0.1)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Return Total") + " " + totalText

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        Label {
            Layout.fillWidth: true
            text: qsTr("Return Total")
            horizontalAlignment: Text.AlignLeft
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "returnTotal"
            text: card.totalText
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
            color: ResponsiveContext.colors.primary
        }
    }
}
