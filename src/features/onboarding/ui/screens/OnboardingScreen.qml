import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Four introduction pages, swiped or stepped through with the button, then the login.
// "Skip" goes to the login from any page.
Page {
    id: screen

    objectName: "onboardingScreen"

    readonly property var pages: [
        { iconName: "pointOfSale", accent: "#0D9488", title: qsTr("Easy POS"),
          description: qsTr("Manage your sales with ease — scan, sell, done.") },
        { iconName: "bank", accent: "#3B82F6", title: qsTr("Full Accounting"),
          description: qsTr("Double-entry bookkeeping, reports, and vouchers.") },
        { iconName: "wifiOff", accent: "#F59E0B", title: qsTr("Works Offline"),
          description: qsTr("All features work without internet. Syncs when connected.") },
        { iconName: "devices", accent: "#8B5CF6", title: qsTr("Phone or Tablet"),
          description: qsTr("Optimized for every screen size.") }
    ]
    readonly property bool onLastPage: pageView.currentIndex === pages.length - 1

    function next() {
        if (onLastPage)
            Router.goNamed("login")
        else
            pageView.incrementCurrentIndex()
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        spacing: 16

        LTextButton {
            objectName: "skipButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Skip")
            onClicked: Router.goNamed("login")
        }

        SwipeView {
            id: pageView

            objectName: "onboardingPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Component.onCompleted: contentItem.highlightMoveDuration = 350

            Repeater {
                model: screen.pages

                OnboardingPageContent {
                    required property var modelData
                    iconName: modelData.iconName
                    accent: modelData.accent
                    title: modelData.title
                    description: modelData.description
                }
            }
        }

        StretchingPageIndicator {
            objectName: "pageIndicator"
            Layout.alignment: Qt.AlignHCenter
            count: screen.pages.length
            // How far the pages have moved, in pages from the first; right to left the first
            // page is at the far end of the strip.
            position: {
                const strip = pageView.contentItem
                const travel = strip.contentWidth - strip.width
                if (travel <= 0)
                    return 0
                const moved = (strip.contentX - strip.originX) / travel
                return (ResponsiveContext.isRtl ? 1 - moved : moved) * (count - 1)
            }
        }

        LButton {
            objectName: "onboardingNext"
            Layout.fillWidth: true
            Layout.maximumWidth: 480
            Layout.alignment: Qt.AlignHCenter
            label: screen.onLastPage ? qsTr("Get Started") : qsTr("Next", "onboarding")
            Accessible.name: label
            pressAction: screen.next
        }
    }
}
