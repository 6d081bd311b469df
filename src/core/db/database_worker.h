#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace db {

class Connection;

// The background thread that owns the one connection. Jobs run one at a time, in the order
// they were posted. The thread starts with the first job.
class DatabaseWorker
{
public:
    // A job holds values: copies of what it reads and handles to the services it calls (the
    // push queue, a shared clock), never the object that posted it, which its own thread may
    // change or destroy while the job runs.
    using Job = std::function<void(Connection &)>;

    explicit DatabaseWorker(std::unique_ptr<Connection> connection);
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    void post(Job job);
    // Runs the jobs already posted, closes the connection and ends the thread.
    void stop();
    // Drops the jobs not yet begun, waits for the one running, closes the connection and
    // ends the thread.
    void abandon();

private:
    void loop();

    std::unique_ptr<Connection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace db
