import QtQuick
import Ledrova.Core

// An icon in its colour (`tone`) on a tinted square: the leading mark of a card or an entry.
Rectangle {
    id: box

    property string iconName
    property color tone: ResponsiveContext.colors.primary
    // How strong the tint behind the icon is.
    property real tint: 0.12
    readonly property alias icon: glyph

    implicitWidth: 44
    implicitHeight: 44
    radius: 10
    color: Qt.alpha(tone, tint)

    LIcon {
        id: glyph
        anchors.centerIn: parent
        name: box.iconName
        size: 22
        color: box.tone
    }
}
