#include "features/reports/data/local_days.h"

#include <QDateTime>

namespace localdays {

qint64 firstSecond(const QDate &day)
{
    qint64 at = day.startOfDay().toSecsSinceEpoch();
    // Clocks go back by an hour or by half an hour.
    for (const qint64 back : {3600, 1800}) {
        if (QDateTime::fromSecsSinceEpoch(at - back).date() == day)
            at -= back;
    }
    return at;
}

qint64 lastSecond(const QDate &day)
{
    return firstSecond(day.addDays(1)) - 1;
}

} // namespace localdays
