#pragma once

#include <functional>
#include <type_traits>

// GCC 12 destroys the captures of a lambda that is a temporary inside a `co_await`
// expression twice: `co_await [x]() -> Task<> {...}()`, and equally `co_await
// db.run([x](db::Connection &) {...})` or `co_await makeTask([x] {...})`. A lambda given to
// a task-returning function inside a coroutine is therefore named first; makeTask then
// copies it into the frame of the task it returns, so a lambda coroutine's captures live as
// long as that task, wherever the lambda itself goes:
//
//   auto body = [id, this]() -> QCoro::Task<int> { ... co_return n; };
//   const int n = co_await makeTask(body);
//
// It takes the lambda by reference to a named object only: a temporary does not compile.
namespace task_detail {
template <typename F> auto runKept(F callable) -> std::invoke_result_t<F &>
{
    co_return co_await std::invoke(callable);
}
} // namespace task_detail

template <typename F> auto makeTask(F &callable) -> std::invoke_result_t<std::remove_const_t<F> &>
{
    return task_detail::runKept(std::remove_const_t<F>(callable));
}
