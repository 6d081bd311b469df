/*
 * Hands each delayed action to a single-shot QTimer bound to its context; the scheduler keeps no
 * state.
 */
#include "core/utils/scheduler.h"

#include <QTimer>

void EventLoopScheduler::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(delay, context, std::move(action));
}

std::shared_ptr<Scheduler> makeEventLoopScheduler()
{
    return std::make_shared<EventLoopScheduler>();
}
