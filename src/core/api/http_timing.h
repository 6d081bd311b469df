#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// How the clients measure time: every time-out and pause is multiplied by `scale`, and a
// pause goes through `pauseHook` when one is set, so tests run them without real waiting.
struct HttpTiming
{
    double scale = 1.0;
    // Given the unscaled duration; replaces the timer wait of pause().
    std::function<QCoro::Task<void>(std::chrono::milliseconds)> pauseHook;

    std::chrono::milliseconds scaled(std::chrono::milliseconds duration) const;
    QCoro::Task<void> pause(std::chrono::milliseconds duration) const;
};
