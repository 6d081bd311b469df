#pragma once

#include "core/utils/scheduler.h"

#include <QPointer>

#include <vector>

// A scheduler whose time moves only when a test advances it: waits that come due run in
// the order of their due time (then of their start), each only if its context still lives.
class ManualScheduler final : public Scheduler
{
public:
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;

    // Moves time forward by `step`, running every wait that comes due on the way (also
    // waits started by those actions).
    void advance(std::chrono::milliseconds step);
    std::chrono::milliseconds elapsed() const { return m_now; }
    // Waits started and not yet run (those whose context is gone included).
    int pendingCount() const { return int(m_waits.size()); }

private:
    struct Wait
    {
        std::chrono::milliseconds due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    std::chrono::milliseconds m_now{0};
    quint64 m_nextOrder = 0;
    std::vector<Wait> m_waits;
};
