import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Adds a partner, or edits the one given to edit(). Nothing is saved until every field
// passes its rule; the messages stay under the fields.
LBottomSheet {
    id: sheet

    objectName: "partnerSheet"

    property string partnerId
    property date joinDate: new Date()
    readonly property bool adding: partnerId === ""
    readonly property string requiredText: qsTr("This field is required")

    function edit(partner) {
        partnerId = partner ? partner.id : ""
        nameField.controller.text = partner ? partner.name : ""
        nameArField.controller.text = partner ? partner.nameAr : ""
        capitalField.controller.text = partner ? partner.capitalField : ""
        shareField.controller.text = partner ? partner.shareField : ""
        phoneField.controller.text = partner ? partner.phone : ""
        emailField.controller.text = partner ? partner.email : ""
        notesField.controller.text = partner ? partner.notes : ""
        joinDate = partner ? partner.joinDate : PartnersController.today
        for (const field of [nameField, capitalField, shareField])
            field.errorText = ""
        open()
    }
    function problemText(problem, invalidText) {
        return problem === PartnersController.Missing ? requiredText
             : problem === PartnersController.Invalid ? invalidText : null
    }
    function save() {
        const passed = [nameField, capitalField, shareField].map(field => field.runValidation())
        if (!passed.every(ok => ok))
            return
        PartnersController.save(partnerId, nameField.text, nameArField.text, capitalField.text, shareField.text,
                                joinDate, phoneField.text, emailField.text, notesField.text)
        close()
    }

    title: adding ? qsTr("Add New Partner") : qsTr("Edit Partner")
    focusField: nameField.editor
    height: parent ? parent.height * 0.9 : implicitHeight

    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 12

            Label {
                objectName: "keptWhileRunning"
                Layout.fillWidth: true
                text: qsTr("Partners are kept only while the app runs: they are not saved and are gone after a restart.")
                wrapMode: Text.WordWrap
                color: Theme.colors.onSurfaceVariant
                font.pixelSize: 12
                Accessible.name: text
            }

            LTextField {
                id: nameField
                objectName: "partnerNameField"
                Layout.fillWidth: true
                label: qsTr("Partner Name")
                controller: TextController {}
                validate: text => sheet.problemText(PartnersController.checkRequired(text), "")
                onSubmitted: nameArField.editor.forceActiveFocus()
            }
            LTextField {
                id: nameArField
                objectName: "partnerNameArField"
                Layout.fillWidth: true
                label: qsTr("Name (Arabic)")
                controller: TextController {}
                onSubmitted: capitalField.editor.forceActiveFocus()
            }
            LTextField {
                id: capitalField
                objectName: "partnerCapitalField"
                Layout.fillWidth: true
                label: qsTr("Contribution Amount")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => NumberCheck.countError(text) || sheet.problemText(PartnersController.checkCapital(text), qsTr("Invalid value"))
                onSubmitted: shareField.editor.forceActiveFocus()
            }
            LTextField {
                id: shareField
                objectName: "partnerShareField"
                Layout.fillWidth: true
                label: qsTr("Contribution %")
                leftToRight: true
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                controller: TextController {}
                validate: text => NumberCheck.percentError(text) || sheet.problemText(PartnersController.checkShare(text), "0.1 - 100")
                onSubmitted: phoneField.editor.forceActiveFocus()
            }
            LDateField {
                objectName: "partnerJoinDate"
                Layout.fillWidth: true
                label: qsTr("Join Date")
                date: sheet.joinDate
                firstDate: PartnersController.firstJoinDate
                lastDate: PartnersController.today
                onPicked: date => sheet.joinDate = date
            }
            LTextField {
                id: phoneField
                objectName: "partnerPhoneField"
                Layout.fillWidth: true
                label: qsTr("Phone")
                leftToRight: true
                inputMethodHints: Qt.ImhDialableCharactersOnly
                controller: TextController {}
                onSubmitted: emailField.editor.forceActiveFocus()
            }
            LTextField {
                id: emailField
                objectName: "partnerEmailField"
                Layout.fillWidth: true
                label: qsTr("Email")
                leftToRight: true
                inputMethodHints: Qt.ImhEmailCharactersOnly
                controller: TextController {}
                onSubmitted: notesField.editor.forceActiveFocus()
            }
            LTextField {
                id: notesField
                objectName: "partnerNotesField"
                Layout.fillWidth: true
                label: qsTr("Notes")
                maxLines: 2
                controller: TextController {}
            }
        }
    }
    LButton {
        objectName: "savePartnerButton"
        Layout.fillWidth: true
        label: qsTr("Save")
        Accessible.name: label
        iconName: "check"
        pressAction: sheet.save
    }
}
