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
    const qint64 hourStart = secondsSinceEpoch - (((secondsSinceEpoch % hour) + hour) % hour);
    if (hourStart != m_hour) {
        m_hour = hourStart;
        m_offset = localOffsetAt(hourStart);
        m_steady = localOffsetAt(hourStart + hour - 1) == m_offset;
    }
    if (!m_steady)
        return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch);
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::OffsetFromUTC, m_offset);
}
