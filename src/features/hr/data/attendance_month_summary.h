#pragma once

#include <QString>

// One employee's days of one month by attendance status. A day counts once, whatever the
// number of rows it holds; a status other than the five counts nowhere.
struct AttendanceMonthSummary
{
    int present = 0;
    int absent = 0;
    int late = 0;
    int halfDay = 0;
    int leave = 0;

    // Days paid as worked: present, late and half days (a half day counts whole).
    int daysWorked() const { return present + late + halfDay; }

    // Counts one day of this status.
    void add(const QString &status);

    friend bool operator==(const AttendanceMonthSummary &, const AttendanceMonthSummary &) = default;
};
