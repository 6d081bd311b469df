import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Asks which month to generate: the month (by its Arabic name) and the year, starting at
// the given ones. "Generate Payroll" hands them on by chosen(); anything else only closes.
LDialog {
    id: dialog

    property int month
    property int year
    property int currentYear

    signal chosen(int month, int year)

    function openAt(startMonth, startYear) {
        month = startMonth
        year = startYear
        currentYear = startYear
        open()
    }

    objectName: "generateDialog"
    title: qsTr("Generate Payroll")
    anchors.centerIn: parent
    parent: Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 400, 440)

    contentItem: ColumnLayout {
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: qsTr("Are you sure you want to generate payroll for this period? This will calculate salaries for all active employees.")
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            HrChoiceBox {
                objectName: "generateMonth"
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                label: qsTr("Payroll Period")
                choices: HrPeriod.monthChoices()
                value: dialog.month
                onChosen: value => dialog.month = value
            }
            HrChoiceBox {
                objectName: "generateYear"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignBottom
                accessibleLabel: qsTr("Year")
                choices: HrPeriod.yearChoices(dialog.currentYear)
                value: dialog.year
                onChosen: value => dialog.year = value
            }
        }
    }

    buttons: [
        LTextButton {
            objectName: "generateCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: dialog.close()
        },
        LTextButton {
            objectName: "generateConfirm"
            text: qsTr("Generate Payroll")
            DialogButtonBox.buttonRole: DialogButtonBox.InvalidRole
            onClicked: {
                dialog.close()
                dialog.chosen(dialog.month, dialog.year)
            }
        }
    ]
}
