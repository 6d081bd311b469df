import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Writes a voucher of any number of lines and saves it as a draft: the type chips, the date
// and narration, one card per line, the totals below. Save is enabled while the totals
// balance; a saved draft replaces the form by its detail.
Page {
    id: screen

    objectName: "journalEntryScreen"
    title: ResponsiveContext.l10n.journalEntry

    JournalEntryController {
        id: journal
        onSavedVoucher: id => {
            // Shown on the detail, where the user lands.
            SnackBarHost.announce(qsTr("Voucher saved successfully"), LSnackBar.Success)
            Router.replaceNamed("voucher-detail", { id: id })
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.title

        LButton {
            objectName: "journalSave"
            label: qsTr("Save", "action")
            iconName: "save"
            isLoading: journal.saving
            enabled: journal.entry.isBalanced && !journal.saving
            pressAction: () => journal.save()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 24
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: ResponsiveContext.contentPadding
                y: 12
                width: list.width - 2 * ResponsiveContext.contentPadding
                spacing: 12

                // The four voucher types, the chosen one in its colour.
                LChipRow {
                    objectName: "voucherTypeChips"
                    Layout.leftMargin: 0
                    Layout.rightMargin: 0
                    chips: VoucherFacts.journalTypes(ResponsiveContext.l10n)
                    namePrefix: "typeChip_"
                    selectedValue: journal.entry.type
                    onChosen: value => journal.entry.type = value
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: ResponsiveContext.isTablet ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 12

                    LDateField {
                        objectName: "voucherDate"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: ResponsiveContext.l10n.voucherDate
                        date: journal.entry.voucherDate
                        firstDate: journal.firstDate
                        lastDate: journal.lastDate
                        onPicked: date => journal.chooseDate(date)
                    }
                    LTextField {
                        objectName: "narrationField"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        label: ResponsiveContext.l10n.narration
                        hint: ResponsiveContext.l10n.description
                        maxLines: 2
                        onEdited: text => journal.entry.description = text
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    LIcon {
                        name: "list"
                        size: 20
                        color: Theme.colors.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: ResponsiveContext.l10n.voucherItems
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: Theme.textTheme.titleMedium.size
                        font.weight: Font.DemiBold
                    }
                    LTextButton {
                        objectName: "addLineTop"
                        text: qsTr("Add Line")
                        onClicked: journal.entry.addLine()
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        // A card stays while its position does, and follows the line there.
                        model: journal.linePositions
                        delegate: JournalLineCard {
                            required property int index
                            lineIndex: index
                            form: journal
                        }
                    }
                }

                LButton {
                    objectName: "addLineBottom"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    fullWidth: true
                    variant: LButton.Outlined
                    label: qsTr("Add Line")
                    iconName: "add"
                    pressAction: () => journal.entry.addLine()
                }
                Item {
                    Layout.preferredHeight: 120
                }
            }
        }

        Rectangle {
            objectName: "totalsFooter"
            Layout.fillWidth: true
            implicitHeight: totals.implicitHeight + 24
            color: Theme.colors.surface

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.divider
            }
            RowLayout {
                id: totals
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8

                TotalColumn {
                    title: ResponsiveContext.l10n.totalDebit
                    Label {
                        objectName: "totalDebit"
                        Layout.alignment: Qt.AlignHCenter
                        text: Formatters.amount(journal.entry.totalDebit)
                        color: "#22C55E"
                        font.weight: Font.Bold
                    }
                }
                TotalColumn {
                    title: ResponsiveContext.l10n.totalCredit
                    Label {
                        objectName: "totalCredit"
                        Layout.alignment: Qt.AlignHCenter
                        text: Formatters.amount(journal.entry.totalCredit)
                        color: "#EF4444"
                        font.weight: Font.Bold
                    }
                }
                TotalColumn {
                    title: ResponsiveContext.l10n.difference
                    Label {
                        objectName: "differenceBadge"
                        readonly property color tone: journal.entry.isBalanced ? "#22C55E" : "#EF4444"
                        Layout.alignment: Qt.AlignHCenter
                        text: journal.entry.isBalanced ? ResponsiveContext.l10n.balanced
                                                    : Formatters.amount(journal.entry.difference)
                        color: tone
                        font.weight: Font.Bold
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 2
                        bottomPadding: 2
                        background: Rectangle {
                            radius: 10
                            color: Qt.alpha(parent.tone, 0.12)
                        }
                    }
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }

    // A footer column: its title over its value.
    component TotalColumn: ColumnLayout {
        property string title
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: parent.title
            font.pixelSize: Theme.textTheme.bodySmall.size
            color: Theme.colors.onSurfaceVariant
        }
    }
}
