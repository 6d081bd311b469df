#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <limits>

// Unix seconds as date-times of the local clock, for readers of many dates in order (a
// statement's lines). A local conversion per value costs more than the rest of a row, so the
// zone is asked only at both ends of each day met (UTC days): where the offset is the same at
// both, every second between takes it (no zone changes twice within a day); else the value is
// converted alone. The date-times carry the offset itself: the same instant, date and time of day.
class LocalDateTimes
{
public:
    QDateTime at(qint64 secondsSinceEpoch);

private:
    static constexpr qint64 span = 86400;

    qint64 m_spanStart = std::numeric_limits<qint64>::min();
    int m_offset = 0;
    bool m_steady = false;
};
