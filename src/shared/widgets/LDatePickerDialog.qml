import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// Picks one day between firstDate and lastDate (both included): a month grid with the
// weekday names of the active language and month navigation that stops at the bounds.
// Days outside the bounds cannot be chosen. OK or Enter emits picked(date); Cancel closes.
// Day numbers and the title use the digits of the active language.
//   LDatePickerDialog { id: picker; onPicked: date => ... }  ...  picker.openAt(someDate)
LDialog {
    id: picker

    property date selectedDate: new Date()
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2100, 11, 31)
    property int shownYear: selectedDate.getFullYear()
    property int shownMonth: selectedDate.getMonth()

    readonly property bool canGoBack: monthIndex(shownYear, shownMonth) > monthIndex(firstDate.getFullYear(), firstDate.getMonth())
    readonly property bool canGoForward: monthIndex(shownYear, shownMonth) < monthIndex(lastDate.getFullYear(), lastDate.getMonth())

    signal picked(date date)

    function dayIndex(d) { return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate() }
    // A number in the digits of the active language, like the month title.
    function localNumber(n) { return Number(n).toLocaleString(locale, "f", 0) }
    function monthIndex(year, month) { return year * 12 + month }
    function isSelectable(d) { return dayIndex(d) >= dayIndex(firstDate) && dayIndex(d) <= dayIndex(lastDate) }

    // Opens on `date`, brought inside the bounds.
    function openAt(date) {
        let day = new Date(date.getFullYear(), date.getMonth(), date.getDate())
        if (dayIndex(day) < dayIndex(firstDate))
            day = new Date(firstDate.getFullYear(), firstDate.getMonth(), firstDate.getDate())
        if (dayIndex(day) > dayIndex(lastDate))
            day = new Date(lastDate.getFullYear(), lastDate.getMonth(), lastDate.getDate())
        selectedDate = day
        showMonth(day.getFullYear(), day.getMonth())
        open()
    }
    function showMonth(year, month) {
        const index = Math.max(monthIndex(firstDate.getFullYear(), firstDate.getMonth()),
                               Math.min(monthIndex(year, month), monthIndex(lastDate.getFullYear(), lastDate.getMonth())))
        shownYear = Math.floor(index / 12)
        shownMonth = index % 12
    }
    function choose(date) {
        if (date.getMonth() === shownMonth && isSelectable(date))
            selectedDate = date
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    padding: 16
    accessibleName: qsTr("Choose a date")
    onAccepted: picked(selectedDate)

    header: RowLayout {
        spacing: 8

        LIconButton {
            objectName: "previousMonth"
            Layout.leftMargin: 8
            Layout.topMargin: 8
            enabled: picker.canGoBack
            iconName: "chevronStart"
            iconColor: Theme.colors.onSurface
            label: qsTr("Previous month")
            onClicked: picker.showMonth(picker.shownYear, picker.shownMonth - 1)
        }
        Label {
            objectName: "monthTitle"
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: new Date(picker.shownYear, picker.shownMonth, 1).toLocaleDateString(picker.locale, "MMMM yyyy")
            font.pixelSize: Theme.textTheme.titleMedium.size
            font.weight: Theme.textTheme.titleMedium.weight
        }
        LIconButton {
            objectName: "nextMonth"
            Layout.rightMargin: 8
            Layout.topMargin: 8
            enabled: picker.canGoForward
            iconName: "chevronEnd"
            iconColor: Theme.colors.onSurface
            label: qsTr("Next month")
            onClicked: picker.showMonth(picker.shownYear, picker.shownMonth + 1)
        }
    }

    contentItem: ColumnLayout {
        spacing: 4

        // Enter takes the selected day, like OK.
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: picker.opened
            onActivated: picker.accept()
        }

        DayOfWeekRow {
            id: weekdays
            objectName: "weekdays"
            Layout.fillWidth: true
            locale: picker.locale
            font.pixelSize: 12
            // Short names when every one fits its column with room on both sides (English),
            // else narrow ones (Arabic's short names are the full names).
            readonly property bool narrow: {
                let widest = 0
                for (let day = 0; day < 7; ++day)
                    widest = Math.max(widest, weekdayMetrics.advanceWidth(locale.dayName(day, Locale.ShortFormat)))
                return widest + 8 > (availableWidth - 6 * spacing) / 7
            }

            FontMetrics {
                id: weekdayMetrics
                font: weekdays.font
            }

            delegate: Label {
                required property string shortName
                required property string narrowName
                text: weekdays.narrow ? narrowName : shortName
                horizontalAlignment: Text.AlignHCenter
                font: weekdays.font
                color: Theme.colors.onSurfaceVariant
            }
        }
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            month: picker.shownMonth
            year: picker.shownYear
            locale: picker.locale

            delegate: AbstractButton {
                id: day
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property bool selected: inMonth && picker.dayIndex(model.date) === picker.dayIndex(picker.selectedDate)

                objectName: "day"
                enabled: inMonth && picker.isSelectable(model.date)
                opacity: !inMonth ? 0 : (enabled ? 1 : 0.3)
                topPadding: 10
                bottomPadding: 10
                text: picker.localNumber(model.day)
                font.weight: selected || model.today ? Font.DemiBold : Font.Normal
                Accessible.name: model.date.toLocaleDateString(picker.locale, "dddd d MMMM yyyy")
                Accessible.selected: selected
                onClicked: picker.choose(model.date)

                contentItem: Label {
                    text: day.text
                    font: day.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: day.selected ? Theme.colors.onPrimary : (day.model.today ? Theme.colors.primary : Theme.colors.onSurface)
                }
                background: Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: day.selected ? Theme.colors.primary
                                        : (day.visualFocus || day.down ? Qt.alpha(Theme.colors.primary, 0.12) : "transparent")
                }
            }
        }
    }

    buttons: [
        LTextButton {
            objectName: "pickerCancel"
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        },
        LTextButton {
            objectName: "pickerOk"
            text: qsTr("OK", "date picker action")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    ]
}
