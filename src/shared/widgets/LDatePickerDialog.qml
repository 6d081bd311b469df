import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// Picks one day between firstDate and lastDate (both included): a month grid with the
// weekday names of the active language and month navigation that stops at the bounds.
// Days outside the bounds cannot be chosen. OK emits picked(date); Cancel closes.
//   LDatePickerDialog { id: picker; onPicked: date => ... }  ...  picker.openAt(someDate)
Dialog {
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
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width - 32 : 360, 360)
    padding: 16
    onAccepted: picked(selectedDate)

    header: RowLayout {
        spacing: 8

        ToolButton {
            objectName: "previousMonth"
            Layout.leftMargin: 8
            Layout.topMargin: 8
            enabled: picker.canGoBack
            onClicked: picker.showMonth(picker.shownYear, picker.shownMonth - 1)
            contentItem: LIcon {
                name: "chevronStart"
                size: 20
                color: Theme.colors.onSurface
                opacity: parent.enabled ? 1 : 0.3
            }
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
        ToolButton {
            objectName: "nextMonth"
            Layout.rightMargin: 8
            Layout.topMargin: 8
            enabled: picker.canGoForward
            onClicked: picker.showMonth(picker.shownYear, picker.shownMonth + 1)
            contentItem: LIcon {
                name: "chevronEnd"
                size: 20
                color: Theme.colors.onSurface
                opacity: parent.enabled ? 1 : 0.3
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 4

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: picker.locale
            delegate: Label {
                required property string shortName
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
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
            onClicked: date => picker.choose(date)

            delegate: Label {
                required property var model
                readonly property bool inMonth: model.month === grid.month
                readonly property bool selectable: inMonth && picker.isSelectable(model.date)
                readonly property bool selected: inMonth && picker.dayIndex(model.date) === picker.dayIndex(picker.selectedDate)

                topPadding: 10
                bottomPadding: 10
                text: model.day
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: !inMonth ? 0 : (selectable ? 1 : 0.3)
                color: selected ? Theme.colors.onPrimary : (model.today ? Theme.colors.primary : Theme.colors.onSurface)
                font.weight: selected || model.today ? Font.DemiBold : Font.Normal

                background: Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: parent.selected ? Theme.colors.primary : "transparent"
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "pickerCancel"
            flat: true
            text: ResponsiveContext.l10n.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "pickerOk"
            flat: true
            text: qsTr("OK", "date picker action")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
