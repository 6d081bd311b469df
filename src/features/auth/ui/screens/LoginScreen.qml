import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The sign-in to a shop: its tenant domain, the user's e-mail or user name and password.
// The fields are checked when the user signs in; the controller does the rest and keeps
// the running flag and the last message while the screen is away.
Page {
    id: screen

    objectName: "loginScreen"

    property bool passwordHidden: true
    readonly property real sideMargin: ResponsiveContext.isTablet ? 80 : 24

    // Every field shows its own message; nothing is sent while one of them fails.
    function signIn() {
        const results = [domainField.runValidation(), emailField.runValidation(), passwordField.runValidation()]
        if (results.every(passed => passed))
            LoginController.signIn(screen, emailField.text, passwordField.text, domainField.text)
    }

    // Signed out after a sign-in of this run: its domain and e-mail are filled in.
    Component.onCompleted: {
        domainText.text = LoginController.signedOutDomain
        emailText.text = LoginController.signedOutEmail
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    TextController {
        id: domainText
    }
    TextController {
        id: emailText
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, form.implicitHeight + 2 * 32)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form

            width: Math.min(420, scroller.width - 2 * screen.sideMargin)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(32, (scroller.height - implicitHeight) / 2)
            spacing: 16

            AppLogo {
                objectName: "loginLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: ResponsiveContext.isTablet ? 100 : 80
                Layout.preferredWidth: Layout.preferredHeight
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                spacing: 4

                Label {
                    objectName: "loginTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Welcome Back")
                    font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
                    font.weight: Font.Bold
                    color: ResponsiveContext.colors.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Login", "screen subtitle")
                    font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }

            LTextField {
                id: domainField
                objectName: "domainField"
                Layout.fillWidth: true
                label: qsTr("Tenant Domain")
                controller: domainText
                hint: LoginController.domainHint // the same in both languages
                suffixText: LoginController.domainSuffixFor(text)
                leftToRight: true
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                validate: text => LoginController.checkRequired(text) === LoginController.Missing
                                  ? qsTr("Tenant domain is required") : null
                onSubmitted: emailField.editor.forceActiveFocus()
            }

            LTextField {
                id: emailField
                objectName: "emailField"
                Layout.fillWidth: true
                label: qsTr("Email or Username")
                controller: emailText
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                validate: text => LoginController.checkRequired(text) === LoginController.Missing ? label : null
                onSubmitted: passwordField.editor.forceActiveFocus()
            }

            LTextField {
                id: passwordField
                objectName: "passwordField"
                Layout.fillWidth: true
                label: qsTr("Password")
                obscureText: screen.passwordHidden
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                trailingIconName: screen.passwordHidden ? "visibilityOff" : "visibility"
                trailingLabel: screen.passwordHidden ? qsTr("Show password") : qsTr("Hide password")
                validate: text => {
                    const problem = LoginController.checkPassword(text)
                    if (problem === LoginController.Missing)
                        return label
                    return problem === LoginController.TooShort ? label + " (min 6)" : null
                }
                onTrailingPressed: screen.passwordHidden = !screen.passwordHidden
                onSubmitted: screen.signIn()
            }

            // Does nothing yet.
            LTextButton {
                objectName: "forgotPasswordButton"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Forgot Password?")
            }

            Rectangle {
                objectName: "loginError"
                Layout.fillWidth: true
                visible: LoginController.errorMessage !== ""
                implicitHeight: errorRow.implicitHeight + 24
                radius: 8
                color: Qt.alpha(ResponsiveContext.colors.error, 0.08)
                border.width: 1
                border.color: Qt.alpha(ResponsiveContext.colors.error, 0.3)

                RowLayout {
                    id: errorRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8

                    LIcon {
                        name: "error"
                        size: 20
                        color: ResponsiveContext.colors.error
                    }
                    Label {
                        objectName: "loginErrorText"
                        Layout.fillWidth: true
                        text: LoginController.errorMessage
                        color: ResponsiveContext.colors.error
                        wrapMode: Text.WordWrap
                    }
                }
            }

            LButton {
                objectName: "signInButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                label: qsTr("Sign In")
                Accessible.name: label
                isLoading: LoginController.isLoading
                pressAction: screen.signIn
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 0

                Label {
                    text: qsTr("Don't have an account?")
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                LTextButton {
                    objectName: "createAccountButton"
                    text: qsTr("Create Account")
                    onClicked: Router.goNamed("register")
                }
            }
        }
    }

    // Stands at the top right, or at the top left while Arabic is the chosen language.
    LanguageToggle {
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.left: LoginController.languageToggleAtLeft ? parent.left : undefined
        anchors.right: LoginController.languageToggleAtLeft ? undefined : parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
    }
}
