#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TenantStore;

// A tenant's store kept on disk: its file (the snapshot, "shop.json") and beside it an
// append-only journal ("shop.journal") of the changes made since, one JSON line each (all
// the changes of one request, a TenantStore::Unit, on one line; a line of one change, as
// older journals hold them, replays as well). Every change is written to the journal as it
// is made, a request's as the request ends (so it outlives a killed process), and flushed
// to the disk by a thread of its own; whenKept() waits for the flush that covers every
// change made so far, and one flush serves every reply waiting then. At start the journal
// is replayed over the snapshot (a last line cut short by a crash is dropped, its whole
// request with it: nothing waited on it); when the journal outgrows the snapshot, and at
// close(), the snapshot is written afresh and the journal emptied. The snapshot alone stays
// a store file that TenantStore::loadFile() reads.
class ShopFile
{
public:
    using Release = std::function<void(bool kept)>;

    explicit ShopFile(const QString &snapshotPath);
    ~ShopFile();
    ShopFile(const ShopFile &) = delete;
    ShopFile &operator=(const ShopFile &) = delete;

    const QString &journalPath() const { return m_journalPath; }

    // Reads the snapshot and replays the journal into `store`; false when there is no
    // snapshot. Throws std::runtime_error on a file that cannot be read or is damaged.
    bool load(TenantStore &store);
    // Forgets the journal, for a store made afresh.
    void dropJournal();
    // Writes the snapshot, empties the journal and from then on journals every change of
    // `store`; `onFailure` is told once when a change cannot be written.
    void follow(TenantStore &store, std::function<void(const QString &error)> onFailure = {});
    // Calls `release(true)` once every change made so far is on the disk (at once when it
    // is), or `release(false)` when it cannot be.
    void whenKept(Release release);
    // Writes the snapshot and empties the journal.
    void compact();
    // Compacts (unless writing failed) and stops following the store.
    void close();

private:
    void append(const QByteArray &line);
    void fail(const QString &error);
    void flushLoop();
    void releaseKept();
    void stopFlusher();

    QString m_snapshotPath;
    QString m_journalPath;
    TenantStore *m_store = nullptr;
    std::function<void(const QString &)> m_onFailure;
    int m_journal = -1; // the journal's file descriptor while following
    qint64 m_journalBytes = 0;
    qint64 m_snapshotBytes = 0;
    bool m_compactionDue = false;
    QObject m_context; // runs the flusher's news on the owner's thread

    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_written = 0; // bytes written to the journal since following began
    qint64 m_flushed = 0; // of those, bytes known to be on the disk
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_flusher;

    struct Waiting
    {
        qint64 upTo;
        Release release;
    };
    std::deque<Waiting> m_waiting; // in the order of upTo
};
