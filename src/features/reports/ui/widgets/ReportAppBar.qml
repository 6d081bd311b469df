import QtQuick
import QtQuick.Controls
import Ledrova
import Ledrova.Core

// A report's app bar: the date range (or, with `asOf`, one day), clear while a day is set
// (unless not `clearable`), and refresh; a report without a range has refresh alone. The end picker starts at the picked first day, so an end before the
// start cannot be chosen (the range refuses it as well).
LAppBar {
    id: bar

    property ReportFrame report: null
    property bool asOf: false
    // False for a report whose days are always set (no clear button).
    property bool clearable: true
    readonly property ReportDateRange range: report && report.range !== undefined ? report.range : null

    LIconButton {
        objectName: "reportRangeButton"
        visible: bar.range !== null
        iconName: "calendar"
        label: bar.asOf ? qsTr("As of Date") : qsTr("Date Range")
        onClicked: bar.asOf ? endPicker.openAt(bar.range.pickerTo) : startPicker.openAt(bar.range.pickerFrom)
    }
    LIconButton {
        objectName: "reportRangeClear"
        visible: bar.clearable && bar.range !== null && bar.range.isSet
        iconName: "close"
        label: qsTr("Cancel")
        onClicked: bar.range.clear()
    }
    LIconButton {
        objectName: "reportRefresh"
        iconName: "refresh"
        label: qsTr("Refresh Data")
        onClicked: bar.report.refresh()
    }

    LDatePickerDialog {
        id: startPicker
        objectName: "reportRangeStart"
        firstDate: bar.range ? bar.range.earliestDay : new Date()
        lastDate: bar.range ? bar.range.latestDay : new Date()
        onPicked: date => {
            endPicker.firstDate = date
            endPicker.openAt(bar.range.pickerTo >= date ? bar.range.pickerTo : date)
        }
    }
    LDatePickerDialog {
        id: endPicker
        objectName: "reportRangeEnd"
        firstDate: bar.range ? bar.range.earliestDay : new Date()
        lastDate: bar.range ? bar.range.latestDay : new Date()
        onPicked: date => bar.asOf ? bar.range.setAsOf(date) : bar.range.setRange(endPicker.firstDate, date)
    }
}
