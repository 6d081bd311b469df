#pragma once

#include <QtGlobal>

class QDate;

// The bounds of a local calendar day in stored whole Unix seconds. When the clocks go back
// over midnight, the day starts at the first of the two midnights (the date-time library may
// give either), and a day ends the second before the next one starts.
namespace localdays {

qint64 firstSecond(const QDate &day);
qint64 lastSecond(const QDate &day);

} // namespace localdays
