import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Each employee's attendance of the chosen day, with status chips and check-in and
// check-out buttons, or each employee's counts of the chosen month. The day, month and view
// are kept for the run.
Page {
    id: screen

    objectName: "attendanceScreen"

    title: qsTr("Attendance")

    AttendanceController {
        id: controller
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Attendance")
        scrolledUnder: !(controller.monthly ? monthPane : dayPane).list.atYBeginning

        LIconButton {
            objectName: "attendanceViewButton"
            iconName: controller.monthly ? "list" : "calendar"
            label: controller.monthly ? qsTr("Daily View") : qsTr("Monthly Summary")
            onClicked: controller.toggleView()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AttendanceDateSelector {
            objectName: "attendanceDateSelector"
            Layout.fillWidth: true
            monthly: controller.monthly
            label: controller.dateLabel
            date: controller.date
            firstDate: controller.firstDate
            lastDate: controller.lastDate
            onPreviousRequested: controller.previous()
            onNextRequested: controller.next()
            onPicked: date => controller.pick(date)
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: controller.monthly ? 1 : 0

            AttendancePane {
                id: dayPane
                rows: controller.days
                list.objectName: "dayList"
                list.delegate: dayCard
            }
            AttendancePane {
                id: monthPane
                rows: controller.months
                list.objectName: "monthList"
                list.delegate: monthCard
            }
        }
    }

    component AttendancePane: LListPane {
        property var rows

        searchable: false
        loading: !rows.loaded && rows.errorText === ""
        errorText: rows.errorText
        gap: 8
        listPadding: ResponsiveContext.contentPadding
        onRefreshRequested: controller.refresh()
        onRetryRequested: controller.refresh()

        empty.objectName: "attendanceEmpty"
        empty.iconName: "people"
        empty.title: qsTr("No employees found")

        list.spacing: 8
        list.topMargin: 8
        list.model: rows
    }

    Component {
        id: dayCard

        EmployeeAttendanceCard {
            required property var model

            width: ListView.view.width
            contactId: model.contactId
            name: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
            status: model.status
            checkIn: model.checkIn
            checkOut: model.checkOut
            hasTimes: model.hasTimes
            showCheckIn: model.showCheckIn
            showCheckOut: model.showCheckOut
            onStatusChosen: status => controller.setStatus(contactId, status)
            onCheckInRequested: controller.checkIn(contactId)
            onCheckOutRequested: controller.checkOut(contactId)
        }
    }

    Component {
        id: monthCard

        EmployeeMonthCard {
            required property var model

            width: ListView.view.width
            contactId: model.contactId
            name: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
            counts: ({ present: model.present, absent: model.absent, late: model.late, half_day: model.halfDay,
                       leave: model.leave })
        }
    }

    LSnackBar {
        id: snack
    }
}
