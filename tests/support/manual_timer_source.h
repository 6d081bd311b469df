#pragma once

#include "core/utils/timer_source.h"

#include <QList>

#include <map>

class FixedClock;

// Timers on a timeline that only the test moves: advance() fires each timer that falls due,
// soonest first, at its own time, and moves the clock along. Timers no longer than the
// limit given to fireAtOnceUpTo() fire on the next turn of the event loop instead, without
// time passing. Every timer started is recorded.
class ManualTimerSource final : public TimerSource
{
public:
    explicit ManualTimerSource(std::shared_ptr<FixedClock> clock = nullptr);
    ~ManualTimerSource() override;

    std::unique_ptr<Timer> start(std::chrono::milliseconds delay, std::function<void()> fire) override;

    // Moves the timeline on by `step`, firing what falls due on the way.
    void advance(std::chrono::milliseconds step);
    // Moves on to the soonest pending timer and fires it; false when none is pending.
    bool fireNext();
    void fireAtOnceUpTo(std::chrono::milliseconds limit) { m_atOnceLimit = limit; }

    // The delays the pending timers were started with, soonest due first.
    QList<std::chrono::milliseconds> pendingDelays() const;
    // Every delay started, in order, those fired at once included.
    const QList<std::chrono::milliseconds> &started() const { return m_started; }
    void clearStarted() { m_started.clear(); }

private:
    class ManualTimer;
    struct Pending
    {
        std::chrono::milliseconds delay;
        std::function<void()> fire;
    };
    // By due time, then by start order.
    using Key = std::pair<std::chrono::milliseconds, quint64>;

    void moveTo(std::chrono::milliseconds time);

    std::shared_ptr<FixedClock> m_clock;
    std::chrono::milliseconds m_now{0};
    quint64 m_sequence = 0;
    std::chrono::milliseconds m_atOnceLimit{-1};
    std::shared_ptr<std::map<Key, Pending>> m_pending = std::make_shared<std::map<Key, Pending>>();
    QList<std::chrono::milliseconds> m_started;
};
