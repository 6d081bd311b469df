#pragma once

#include "core/utils/money.h"
#include "features/hr/data/attendance_month_summary.h"

// One employee's pay for a month: a month is 30 days whatever its length, so a day of
// absence costs base / 30; leave costs nothing. The net is rounded to the cent and never
// below 0, so a payroll's total is the exact sum of its lines.
struct PayrollLine
{
    int daysWorked = 0;
    int daysAbsent = 0;
    Money netSalary;

    static constexpr int daysInPayMonth = 30;

    static PayrollLine of(double baseSalary, double allowances, double deductions, const AttendanceMonthSummary &month);
};
