#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// Starts one-shot waits on the event loop, so code with a minimum wait or a pause can be
// tested without real time passing: tests hand the container a scheduler they advance.
class Scheduler
{
public:
    virtual ~Scheduler() = default;

    // Runs `action` once `delay` has passed, unless `context` is gone by then.
    virtual void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) = 0;
};

// The real one: a single-shot timer on the event loop.
class EventLoopScheduler final : public Scheduler
{
public:
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
};

std::shared_ptr<Scheduler> makeEventLoopScheduler();
