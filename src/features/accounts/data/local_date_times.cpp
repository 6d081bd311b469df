/*
 * Converts Unix seconds to local date-times, keeping the offset of the last UTC day met so that
 * further values of that day need no new zone lookup.
 */
#include "features/accounts/data/local_date_times.h"

namespace {

int localOffsetAt(qint64 secondsSinceEpoch)
{
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).offsetFromUtc();
}

} // namespace

QDateTime LocalDateTimes::at(qint64 secondsSinceEpoch)
{
    // Rounded down, also before 1970.
    const qint64 spanStart = secondsSinceEpoch - (((secondsSinceEpoch % span) + span) % span);
    // The initial smallest qint64 is no multiple of 86400, so the first call fills the fields.
    if (spanStart != m_spanStart) {
        m_spanStart = spanStart;
        m_offset = localOffsetAt(spanStart);
        m_steady = localOffsetAt(spanStart + span - 1) == m_offset;
    }
    if (!m_steady)
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::OffsetFromUTC, m_offset);
}
