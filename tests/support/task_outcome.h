#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <variant>

// The end of a coroutine run by runTask(): its value, or the exception it threw.
// QCoro::waitFor alone never returns when the task throws, so tests that expect a failure
// go through runTask().
template <typename T> struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr error;

    bool succeeded() const { return !error; }

    // The thrown exception when it is an E, else null.
    template <typename E> std::optional<E> errorAs() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &thrown) {
            return thrown;
        } catch (...) {
        }
        return std::nullopt;
    }
};

// The text form (what()) of what a task threw; "" when it succeeded.
template <typename Outcome> QString failureText(const Outcome &outcome)
{
    if (!outcome.error)
        return {};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

namespace detail {
template <typename T> QCoro::Task<TaskOutcome<T>> captureOutcome(QCoro::Task<T> task)
{
    TaskOutcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<TaskOutcome<std::monostate>> captureOutcome(QCoro::Task<void> task)
{
    TaskOutcome<std::monostate> outcome;
    try {
        co_await std::move(task);
        outcome.value = std::monostate();
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}
} // namespace detail

template <typename T> auto runTask(QCoro::Task<T> task)
{
    return QCoro::waitFor(detail::captureOutcome(std::move(task)));
}
