import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The very first page: choose Arabic or English. The choice switches the whole interface at
// once and is stored; the introduction pages follow in that language.
Page {
    id: screen

    objectName: "languagePickerScreen"

    function choose(languageCode) {
        LocaleNotifier.setLocale(languageCode)
        Router.goNamed("onboarding")
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 480)
        spacing: 24

        AppLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 80
            Layout.preferredHeight: 80
        }

        Label {
            objectName: "languagePickerHeading"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // Both languages at once: nobody has chosen yet.
            text: "Choose Language / اختر اللغة"
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
            color: ResponsiveContext.colors.onSurface
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            LanguageCard {
                objectName: "arabicCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "العربية"
                subtitle: "Arabic"
                onClicked: screen.choose("ar")
            }
            LanguageCard {
                objectName: "englishCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "English"
                subtitle: "إنجليزي"
                onClicked: screen.choose("en")
            }
        }
    }
}
