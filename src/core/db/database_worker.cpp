/*
 * Runs queued jobs on one thread that holds the connection. post() adds a job under the mutex and
 * wakes loop(), which takes jobs in turn and runs them unlocked. stop() lets the queue empty,
 * while abandon() clears it first; no job may be posted after either.
 */
#include "core/db/database_worker.h"

#include "core/db/connection.h"
#include "core/db/job_connection.h"

namespace db {

namespace {
thread_local Connection *running = nullptr;
}

Connection *jobConnection()
{
    return running;
}

DatabaseWorker::DatabaseWorker(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) { }

DatabaseWorker::~DatabaseWorker()
{
    stop();
}

void DatabaseWorker::post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        Q_ASSERT(!m_stopping);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
    }
    m_wake.notify_one();
}

void DatabaseWorker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    // Without a first job there was no thread, so the connection closes here.
    m_connection.reset();
}

void DatabaseWorker::abandon()
{
    // Declared outside the lock, so dropped jobs and their captures are destroyed after the mutex
    // is free.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_jobs);
    }
    stop();
}

void DatabaseWorker::loop()
{
    running = m_connection.get();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Empty here means stopping, so jobs posted earlier still run.
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job(*m_connection);
    }
    // The connection belongs to this thread: it is closed here.
    running = nullptr;
    m_connection.reset();
}

} // namespace db
