import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// A round avatar holding the contact's initial ("?" for an empty name).
Rectangle {
    id: avatar

    property string name

    implicitWidth: 40
    implicitHeight: 40
    radius: width / 2
    color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)

    Label {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        text: ContactFacts.initialOf(avatar.name)
        color: ResponsiveContext.colors.primary
        font.weight: Font.Bold
    }
}
