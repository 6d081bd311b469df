#include "manual_timer_source.h"

#include "core/utils/clock.h"

#include <QObject>
#include <QTimer>

// Removes its entry when destroyed; the map may be gone by then (the source went first).
class ManualTimerSource::ManualTimer final : public TimerSource::Timer
{
public:
    ManualTimer(std::weak_ptr<std::map<Key, Pending>> pending, Key key) : m_pending(std::move(pending)), m_key(key) { }
    ~ManualTimer() override
    {
        if (const auto pending = m_pending.lock())
            pending->erase(m_key);
    }

private:
    std::weak_ptr<std::map<Key, Pending>> m_pending;
    Key m_key;
};

namespace {

// A timer fired on the next turn of the event loop; destroying it first cancels it.
class NextTurnTimer final : public TimerSource::Timer
{
public:
    explicit NextTurnTimer(std::function<void()> fire) { QTimer::singleShot(0, &m_context, std::move(fire)); }

private:
    QObject m_context;
};

} // namespace

ManualTimerSource::ManualTimerSource(std::shared_ptr<FixedClock> clock) : m_clock(std::move(clock)) { }

ManualTimerSource::~ManualTimerSource() = default;

std::unique_ptr<TimerSource::Timer> ManualTimerSource::start(std::chrono::milliseconds delay,
                                                             std::function<void()> fire)
{
    m_started.append(delay);
    if (delay <= m_atOnceLimit)
        return std::make_unique<NextTurnTimer>(std::move(fire));
    const Key key{m_now + delay, ++m_sequence};
    m_pending->emplace(key, Pending{delay, std::move(fire)});
    return std::make_unique<ManualTimer>(m_pending, key);
}

void ManualTimerSource::moveTo(std::chrono::milliseconds time)
{
    if (m_clock)
        m_clock->set(m_clock->now().addMSecs((time - m_now).count()));
    m_now = time;
}

bool ManualTimerSource::fireNext()
{
    if (m_pending->empty())
        return false;
    const auto soonest = m_pending->begin();
    moveTo(std::max(m_now, soonest->first.first));
    // Out of the map before it runs: the timer's owner may destroy it while it fires.
    std::function<void()> fire = std::move(soonest->second.fire);
    m_pending->erase(soonest);
    fire();
    return true;
}

void ManualTimerSource::advance(std::chrono::milliseconds step)
{
    const std::chrono::milliseconds end = m_now + step;
    while (!m_pending->empty() && m_pending->begin()->first.first <= end)
        fireNext();
    moveTo(end);
}

QList<std::chrono::milliseconds> ManualTimerSource::pendingDelays() const
{
    QList<std::chrono::milliseconds> delays;
    for (const auto &[key, pending] : *m_pending)
        delays.append(pending.delay);
    return delays;
}
