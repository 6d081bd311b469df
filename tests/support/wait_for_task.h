#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>

// Drives a task to its end in a nested event loop and gives its result, or throws its
// exception here. (QCoro::waitFor never returns when the task fails.)
template <typename T>
T waitForTask(QCoro::Task<T> &task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor([](QCoro::Task<T> &inner, std::exception_ptr &failure) -> QCoro::Task<> {
            try {
                co_await inner;
            } catch (...) {
                failure = std::current_exception();
            }
        }(task, error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result = QCoro::waitFor(
            [](QCoro::Task<T> &inner, std::exception_ptr &failure) -> QCoro::Task<std::optional<T>> {
                try {
                    co_return co_await inner;
                } catch (...) {
                    failure = std::current_exception();
                }
                co_return std::nullopt;
            }(task, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

template <typename T>
T waitForTask(QCoro::Task<T> &&task)
{
    return waitForTask(task);
}
