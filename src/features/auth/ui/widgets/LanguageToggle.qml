import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The pill of the sign-in and sign-up screens that switches the interface language; it
// shows the code of the language it switches to.
AbstractButton {
    objectName: "languageToggle"

    padding: 8
    leftPadding: 12
    rightPadding: 12
    text: LoginController.otherLanguageCode
    Accessible.name: qsTr("Change language")
    onClicked: LoginController.toggleLanguage()

    contentItem: RowLayout {
        spacing: 6

        LIcon {
            name: "language"
            size: 18
            color: ResponsiveContext.colors.primary
        }
        Label {
            objectName: "languageToggleCode"
            text: LoginController.otherLanguageCode
            font.weight: Font.DemiBold
            color: ResponsiveContext.colors.onSurface
        }
    }
    background: Rectangle {
        radius: height / 2
        color: ResponsiveContext.colors.surface
        border.width: 1
        border.color: ResponsiveContext.colors.outline
    }
}
