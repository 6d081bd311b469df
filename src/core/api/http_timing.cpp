/*
 * Scales durations and waits them out by timer or hook.
 */
#include "core/api/http_timing.h"

#include <qcoro/qcorotimer.h>

#include <cmath>

std::chrono::milliseconds HttpTiming::scaled(std::chrono::milliseconds duration) const
{
    // Rounds to the nearest millisecond: 15 ms at scale 0.5 gives 8 ms.
    return std::chrono::milliseconds(std::llround(static_cast<double>(duration.count()) * scale));
}

QCoro::Task<void> HttpTiming::pause(std::chrono::milliseconds duration) const
{
    if (pauseHook)
        return pauseHook(duration);
    return QCoro::sleepFor(scaled(duration));
}
