#pragma once

#include <QElapsedTimer>
#include <QList>

#include <algorithm>

// The ms since `timer` started, to the nanosecond clock's resolution.
inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The middle value (the upper one of an even count).
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
