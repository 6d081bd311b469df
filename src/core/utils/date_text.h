#pragma once

#include <QDateTime>
#include <QString>

// "yyyy-MM-dd" of the date-time's own calendar day (no time-zone conversion), the form in
// which dates travel to the server; empty for an invalid date-time.
QString isoDateText(const QDateTime &dateTime);
