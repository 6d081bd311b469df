#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

// Where delays run, as Clock is where "now" comes from: one-shot timers on the event loop,
// or in tests a timeline that the test moves on by hand, so no test waits for real time.
class TimerSource
{
public:
    // A started timer; destroying it before it fires cancels it.
    class Timer
    {
    public:
        virtual ~Timer() = default;
    };

    virtual ~TimerSource() = default;

    // Calls `fire` once, on the event loop, after `delay`, unless the timer is destroyed
    // first. `fire` may destroy the timer.
    [[nodiscard]] virtual std::unique_ptr<Timer> start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;

    // Resumes the awaiting coroutine after `delay`. A coroutine destroyed while it waits
    // cancels its timer.
    QCoro::Task<> sleep(std::chrono::milliseconds delay);
};

// Timers of Qt's event loop.
class EventLoopTimerSource final : public TimerSource
{
public:
    std::unique_ptr<Timer> start(std::chrono::milliseconds delay, std::function<void()> fire) override;
};
