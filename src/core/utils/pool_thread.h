#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// Work taken off the window's thread: a pool thread runs it while the caller waits without
// blocking. Whatever `work` reads must stay untouched by others until the task ends.
namespace poolthread {

// Ends once `work` has run on a pool thread, rethrowing what it threw.
QCoro::Task<> run(std::function<void()> work);

// Starts `work` on a pool thread and returns at once.
void start(std::function<void()> work);

// Frees `value` on a pool thread: a parsed answer of thousands of nodes takes milliseconds
// to free.
template <typename T> void release(T &&value)
{
    start([held = std::make_shared<std::decay_t<T>>(std::forward<T>(value))]() mutable { held.reset(); });
}

} // namespace poolthread
