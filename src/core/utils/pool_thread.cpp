/*
 * Runs work on Qt's global thread pool, either awaited with its exception passed back or started
 * and left alone.
 */
#include "core/utils/pool_thread.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

QCoro::Task<> poolthread::run(std::function<void()> work)
{
    // QtConcurrent hands back only QExceptions as they were: the failure is carried here.
    auto failure = std::make_shared<std::exception_ptr>();
    QFuture<void> done = QtConcurrent::run([work = std::move(work), failure] {
        try {
            work();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    // The failure is read only after this wait, when the pool thread has finished writing it.
    co_await done;
    if (*failure)
        std::rethrow_exception(*failure);
}

void poolthread::start(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}
