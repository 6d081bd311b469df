/*
 * Keeps waits in a plain list and runs them in order of due time as a test moves the clock.
 */
#include "manual_scheduler.h"

#include <algorithm>

void ManualScheduler::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    m_waits.push_back(Wait{m_now + delay, m_nextOrder++, context, std::move(action)});
}

void ManualScheduler::advance(std::chrono::milliseconds step)
{
    const std::chrono::milliseconds target = m_now + step;
    for (;;) {
        const auto next = std::min_element(m_waits.begin(), m_waits.end(), [](const Wait &a, const Wait &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_waits.end() || next->due > target)
            break;
        // Taken out before it runs, because the action may call after() and so reallocate the
        // vector.
        Wait wait = std::move(*next);
        m_waits.erase(next);
        // A wait started by the action counts from this due time, not from the target.
        m_now = wait.due;
        if (wait.context)
            wait.action();
    }
    m_now = target;
}
