/*
 * Runs one-shot delays on Qt's event loop and lets a coroutine wait for one: sleep() awaits a
 * SleepAwaiter, which calls the virtual start() of its source, so the same wait works on any timer
 * source.
 */
#include "core/utils/timer_source.h"

#include <QObject>
#include <QTimer>

#include <coroutine>

namespace {

// The timer's context: Qt drops a single-shot call whose context is gone, also when the
// call itself destroys it.
class EventLoopTimer final : public TimerSource::Timer
{
public:
    EventLoopTimer(std::chrono::milliseconds delay, std::function<void()> fire)
    {
        QTimer::singleShot(delay, Qt::PreciseTimer, &m_context, std::move(fire));
    }

private:
    QObject m_context;
};

struct SleepAwaiter
{
    TimerSource &source;
    std::chrono::milliseconds delay;
    std::unique_ptr<TimerSource::Timer> timer = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The awaiter, and the timer in it, live in the coroutine's frame: destroying the waiting
        // coroutine destroys the timer too, so `waiting` is not resumed after its frame is gone.
        timer = source.start(delay, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept { }
};

} // namespace

QCoro::Task<> TimerSource::sleep(std::chrono::milliseconds delay)
{
    co_await SleepAwaiter{*this, delay};
}

std::unique_ptr<TimerSource::Timer> EventLoopTimerSource::start(std::chrono::milliseconds delay,
                                                                std::function<void()> fire)
{
    return std::make_unique<EventLoopTimer>(delay, std::move(fire));
}
