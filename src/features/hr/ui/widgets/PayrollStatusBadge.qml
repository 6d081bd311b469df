import QtQuick
import Ledrova

// A payroll's status: "Approved", "Paid", or "Draft" for any other.
LStatusBadge {
    property string payrollStatus

    label: payrollStatus === "approved" ? qsTr("Approved", "payroll") : payrollStatus === "paid" ? qsTr("Paid", "payroll")
                                                                                              : qsTr("Draft", "payroll")
    status: payrollStatus === "approved" ? LStatusBadge.Approved : payrollStatus === "paid" ? LStatusBadge.Completed
                                                                                         : LStatusBadge.Draft
}
