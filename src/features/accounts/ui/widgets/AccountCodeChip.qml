import QtQuick
import QtQuick.Controls
import Ledrova.Core

// An account's code in bold monospace on the primary container colour.
Rectangle {
    id: chip

    property string code

    implicitWidth: codeText.implicitWidth + 12
    implicitHeight: codeText.implicitHeight + 6
    radius: 6
    color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: code

    Label {
        id: codeText
        objectName: "accountCode"
        anchors.centerIn: parent
        text: chip.code
        font.family: "monospace"
        font.weight: Font.Bold
        font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
        color: ResponsiveContext.colors.primary
    }
}
