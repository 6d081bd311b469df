#pragma once

#include "task_outcome.h"

#include <exception>
#include <type_traits>

// Drives a task to its end and gives its result, or throws its exception here
// (QCoro::waitFor alone never returns when the task fails).
template <typename T> T waitForTask(QCoro::Task<T> &&task)
{
    auto outcome = runTask(std::move(task));
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

template <typename T> T waitForTask(QCoro::Task<T> &task)
{
    return waitForTask(std::move(task));
}
