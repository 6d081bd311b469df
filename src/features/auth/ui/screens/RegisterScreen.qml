import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A new shop signs up in two steps: its business name and sub-domain (checked while typed),
// then the first user's account. Everything typed lives in the form and goes with the screen.
Page {
    id: screen

    objectName: "registerScreen"

    property bool passwordHidden: true
    property bool confirmHidden: true
    readonly property real sideMargin: ResponsiveContext.isTablet ? 80 : 24
    readonly property string requiredText: qsTr("This field is required")
    readonly property string takenText: qsTr("This subdomain is already taken")

    function subdomainProblem(text) {
        switch (form.checkSubdomain(text)) {
        case RegisterForm.Missing: return screen.requiredText
        case RegisterForm.BadPattern: return qsTr("Only lowercase letters, numbers and hyphens allowed")
        case RegisterForm.AlreadyTaken: return screen.takenText
        }
        return null
    }

    function continueOrRegister() {
        if (form.step === 0) {
            const results = [businessNameField.runValidation(), subdomainField.runValidation()]
            if (results.every(passed => passed))
                form.goToStep(1)
            return
        }
        const fields = [fullNameField, emailField, passwordField, confirmField]
        if (form.subdomainBoxShown)
            fields.push(boxSubdomainField)
        const results = fields.map(field => field.runValidation())
        if (results.every(passed => passed))
            form.submit(businessNameField.text, fullNameField.text, emailField.text, passwordField.text)
    }

    RegisterForm {
        id: form
        onRegistered: {
            SnackBarHost.announce(qsTr("Registration successful!"), LSnackBar.Success)
            Router.goNamed("login")
        }
    }

    TextController {
        id: subdomainText
        text: form.subdomain
        onTextChanged: if (text !== form.subdomain) form.subdomainEdited(text)
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: Rectangle {
        implicitHeight: headerColumn.implicitHeight + 32
        color: ResponsiveContext.colors.surface

        ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            // At the right end in both languages.
            LanguageToggle {
                Layout.alignment: screen.LayoutMirroring.enabled ? Qt.AlignLeft : Qt.AlignRight
            }
            StepIndicator {
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                Layout.alignment: Qt.AlignHCenter
                current: form.step
                labels: [qsTr("Business Information"), qsTr("Account Information")]
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: ResponsiveContext.colors.outline
            opacity: 0.5
        }
    }

    component SubdomainIndicator: Item {
        implicitWidth: 24
        implicitHeight: 24
        BusyIndicator {
            anchors.fill: parent
            visible: form.checking
            running: visible
            padding: 0
        }
        LIcon {
            objectName: "availabilityIcon"
            anchors.fill: parent
            visible: !form.checking && form.availability !== RegisterForm.Unknown
            name: form.availability === RegisterForm.Available ? "check" : "close"
            color: form.availability === RegisterForm.Available ? StatusColors.darkShade("#22C55E") : ResponsiveContext.colors.error
        }
    }

    component StepPage: Flickable {
        default property alias content: column.data
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * 28
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(420, parent.width - 2 * screen.sideMargin)
            x: (parent.width - width) / 2
            y: 28
            spacing: 16
        }
    }

    component StepTitle: ColumnLayout {
        property string title
        Layout.fillWidth: true
        spacing: 4
        Label {
            Layout.fillWidth: true
            text: parent.title
            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
            font.weight: Font.Bold
            color: ResponsiveContext.colors.onSurface
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Create Your Account")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: form.step

        StepPage {
            objectName: "businessStep"

            StepTitle { title: qsTr("Business Information") }

            LTextField {
                id: businessNameField
                objectName: "businessNameField"
                Layout.fillWidth: true
                label: qsTr("Business Name")
                validate: text => form.checkRequired(text) === RegisterForm.Missing ? screen.requiredText : null
                onTextChanged: form.businessNameEdited(text)
                onSubmitted: subdomainField.editor.forceActiveFocus()
            }

            LTextField {
                id: subdomainField
                objectName: "subdomainField"
                Layout.fillWidth: true
                label: qsTr("Subdomain")
                hint: qsTr("e.g. my-store (letters, numbers, hyphens)")
                controller: subdomainText
                leftToRight: true
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                validate: text => screen.subdomainProblem(text)
                onSubmitted: screen.continueOrRegister()
                // A taken sub-domain is said at once, without waiting for Continue.
                Binding on errorText {
                    when: form.availability === RegisterForm.Taken
                    value: screen.takenText
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: -8
                visible: form.subdomain !== "" || form.checking
                spacing: 8
                Label {
                    objectName: "storeUrlNote"
                    Layout.fillWidth: true
                    visible: form.subdomain !== ""
                    text: qsTr("Your store URL") + ": " + form.subdomain + form.domainSuffix
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                SubdomainIndicator {}
            }

            LButton {
                objectName: "continueButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                label: qsTr("Continue")
                Accessible.name: label
                pressAction: screen.continueOrRegister
            }
            LTextButton {
                objectName: "loginLink"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Login")
                onClicked: Router.goNamed("login")
            }
        }

        StepPage {
            objectName: "accountStep"

            StepTitle { title: qsTr("Account Information") }

            LTextField {
                id: fullNameField
                objectName: "fullNameField"
                Layout.fillWidth: true
                label: qsTr("Full Name")
                validate: text => form.checkRequired(text) === RegisterForm.Missing ? screen.requiredText : null
                onSubmitted: emailField.editor.forceActiveFocus()
            }
            LTextField {
                id: emailField
                objectName: "registerEmailField"
                Layout.fillWidth: true
                label: qsTr("Email")
                leftToRight: true
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                validate: text => {
                    const problem = form.checkEmail(text)
                    return problem === RegisterForm.Missing ? screen.requiredText
                         : problem === RegisterForm.Invalid ? label : null
                }
                onSubmitted: passwordField.editor.forceActiveFocus()
            }
            LTextField {
                id: passwordField
                objectName: "registerPasswordField"
                Layout.fillWidth: true
                label: qsTr("Password")
                obscureText: screen.passwordHidden
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                trailingIconName: screen.passwordHidden ? "visibilityOff" : "visibility"
                trailingLabel: screen.passwordHidden ? qsTr("Show password") : qsTr("Hide password")
                validate: text => {
                    const problem = form.checkPassword(text)
                    return problem === RegisterForm.Missing ? screen.requiredText
                         : problem === RegisterForm.TooShort ? label + " (min 8)" : null
                }
                onTrailingPressed: screen.passwordHidden = !screen.passwordHidden
                onSubmitted: confirmField.editor.forceActiveFocus()
            }
            LTextField {
                id: confirmField
                objectName: "confirmPasswordField"
                Layout.fillWidth: true
                label: qsTr("Confirm Password")
                obscureText: screen.confirmHidden
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                trailingIconName: screen.confirmHidden ? "visibilityOff" : "visibility"
                trailingLabel: screen.confirmHidden ? qsTr("Show password") : qsTr("Hide password")
                validate: text => {
                    const problem = form.checkConfirmation(passwordField.text, text)
                    return problem === RegisterForm.Missing ? screen.requiredText
                         : problem === RegisterForm.Mismatch ? qsTr("Passwords do not match") : null
                }
                onTrailingPressed: screen.confirmHidden = !screen.confirmHidden
                onSubmitted: screen.continueOrRegister()
            }

            // After a refusal that concerns the sub-domain: correct it here.
            Rectangle {
                objectName: "subdomainBox"
                Layout.fillWidth: true
                visible: form.subdomainBoxShown
                implicitHeight: boxColumn.implicitHeight + 24
                radius: 12
                color: Qt.alpha(ResponsiveContext.colors.error, 0.06)
                border.width: 1
                border.color: Qt.alpha(ResponsiveContext.colors.error, 0.3)

                ColumnLayout {
                    id: boxColumn
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    RowLayout {
                        spacing: 8
                        LIcon { name: "warning"; size: 20; color: ResponsiveContext.colors.error }
                        Label {
                            Layout.fillWidth: true
                            text: screen.takenText
                            font.weight: Font.Bold
                            color: ResponsiveContext.colors.error
                            wrapMode: Text.WordWrap
                        }
                    }
                    LTextField {
                        id: boxSubdomainField
                        objectName: "boxSubdomainField"
                        Layout.fillWidth: true
                        label: qsTr("Subdomain")
                        controller: subdomainText
                        leftToRight: true
                        inputMethodHints: subdomainField.inputMethodHints
                        validate: text => screen.subdomainProblem(text)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            Layout.fillWidth: true
                            visible: form.subdomain !== ""
                            text: form.subdomain + form.domainSuffix
                            color: ResponsiveContext.colors.onSurfaceVariant
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                        SubdomainIndicator {}
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                CheckBox {
                    id: termsBox
                    objectName: "termsCheckBox"
                    // The form holds the flag; the box only shows it.
                    checkable: false
                    checked: form.termsAccepted
                    onClicked: form.termsAccepted = !form.termsAccepted
                    Accessible.name: termsLabel.text
                }
                Label {
                    id: termsLabel
                    Layout.fillWidth: true
                    text: qsTr("I agree to the Terms of Service")
                    wrapMode: Text.WordWrap
                    color: ResponsiveContext.colors.onSurface
                    TapHandler {
                        onTapped: form.termsAccepted = !form.termsAccepted
                    }
                }
            }

            Rectangle {
                objectName: "registerError"
                Layout.fillWidth: true
                visible: form.errorMessage !== "" || form.termsMissing
                implicitHeight: errorRow.implicitHeight + 24
                radius: 12
                color: Qt.alpha(ResponsiveContext.colors.error, 0.08)
                border.width: 1
                border.color: Qt.alpha(ResponsiveContext.colors.error, 0.3)

                RowLayout {
                    id: errorRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    LIcon { name: "error"; size: 20; color: ResponsiveContext.colors.error }
                    Label {
                        objectName: "registerErrorText"
                        Layout.fillWidth: true
                        text: form.termsMissing ? termsLabel.text : form.errorMessage
                        color: ResponsiveContext.colors.error
                        wrapMode: Text.WordWrap
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LButton {
                    objectName: "backButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 52
                    variant: LButton.Outlined
                    label: qsTr("Back")
                    Accessible.name: label
                    enabled: !form.isSubmitting
                    pressAction: () => form.goToStep(0)
                }
                LButton {
                    objectName: "createAccountButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.preferredHeight: 52
                    label: qsTr("Create Account")
                    Accessible.name: label
                    isLoading: form.isSubmitting
                    enabled: !form.isSubmitting
                    pressAction: screen.continueOrRegister
                }
            }
        }
    }
}
