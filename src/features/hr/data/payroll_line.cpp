/*
 * Computes one employee's net pay for a month from the salary terms and the attendance summary.
 */
#include "features/hr/data/payroll_line.h"

PayrollLine PayrollLine::of(double baseSalary, double allowances, double deductions,
                            const AttendanceMonthSummary &month)
{
    const double absentDeduction = month.absent * (baseSalary / daysInPayMonth);
    // Base 3000, allowances 200, deductions 100 and 2 absences: 200 comes off, leaving 2900.
    const Money net = Money::fromDouble(baseSalary + allowances - deductions - absentDeduction);
    return {
        .daysWorked = month.daysWorked(), .daysAbsent = month.absent, .netSalary = net.isNegative() ? Money() : net};
}
