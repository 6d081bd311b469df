/*
 * Makes a TenantStore durable through a snapshot and a journal of later changes. load() comes
 * before follow(), which rewrites the snapshot from the store and empties the journal. From then
 * on append() writes the changes, a flusher thread syncs them, and the owner's thread runs
 * releaseKept() to answer the waiting callbacks. The byte counts m_written and m_flushed and the
 * flags m_failed and m_stopping are shared under m_mutex; m_waiting belongs to the owner's thread
 * alone.
 */
#include "tenant_server/shop_file.h"

#include "tenant_server/tenant_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {
// The journal is compacted once it is larger than the snapshot (and at least this large):
// rewriting the snapshot then costs about as much as the writes it follows did.
constexpr qint64 minJournalBytesToCompact = 1024 * 1024;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A rename in `folder` reaches the disk only with the folder itself.
void syncFolder(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
} // namespace

ShopFile::ShopFile(const QString &snapshotPath) : m_snapshotPath(snapshotPath)
{
    const QFileInfo snapshot(snapshotPath);
    m_journalPath = snapshot.dir().filePath(snapshot.completeBaseName() + QStringLiteral(".journal"));
}

ShopFile::~ShopFile()
{
    // The store's callback captures this object, so it is removed first. Nothing is compacted
    // here; the journal keeps the changes for the next load().
    if (m_store)
        m_store->setOnChanged({});
    stopFlusher();
    if (m_journal >= 0)
        ::close(m_journal);
}

bool ShopFile::load(TenantStore &store)
{
    if (!store.loadFile(m_snapshotPath))
        return false;
    QFile journal(m_journalPath);
    if (!journal.exists())
        return true;
    if (!journal.open(QIODevice::ReadOnly))
        throw std::runtime_error("ShopFile: cannot read " + m_journalPath.toStdString());
    const QByteArray bytes = journal.readAll();
    // A last line without its end was cut short by a crash while it was written.
    for (qsizetype start = 0, end = 0; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        const auto change = TenantStore::Json::parse(bytes.begin() + start, bytes.begin() + end, nullptr, false);
        if (change.is_discarded())
            throw std::runtime_error("ShopFile: a damaged line in " + m_journalPath.toStdString());
        store.replay(change);
    }
    return true;
}

void ShopFile::dropJournal()
{
    QFile::remove(m_journalPath);
}

void ShopFile::follow(TenantStore &store, std::function<void(const QString &)> onFailure)
{
    m_journal = ::open(QFile::encodeName(m_journalPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (m_journal < 0)
        throw std::runtime_error("ShopFile: cannot open " + m_journalPath.toStdString() + ": "
                                 + systemError().toStdString());
    m_store = &store;
    m_onFailure = std::move(onFailure);
    // Folds the replayed journal into the snapshot before the callback and the flusher exist, so
    // neither can interfere.
    compact();
    store.setOnChanged(
        [this](const TenantStore::Json &change) { append(QByteArray::fromStdString(change.dump()) + '\n'); });
    m_flusher = std::thread([this] { flushLoop(); });
}

void ShopFile::append(const QByteArray &line)
{
    if (::write(m_journal, line.constData(), size_t(line.size())) != line.size()) {
        // Read before ftruncate(), which may overwrite errno.
        const QString error = systemError();
        // A line cut short would hide the lines after it.
        [[maybe_unused]] const int cut = ::ftruncate(m_journal, m_journalBytes);
        return fail(QStringLiteral("cannot write %1: %2").arg(m_journalPath, error));
    }
    // m_journalBytes is the file's present length and returns to 0 on compaction, while m_written
    // only grows, so the marks in m_waiting stay comparable.
    m_journalBytes += line.size();
    {
        const std::lock_guard lock(m_mutex);
        m_written += line.size();
    }
    m_wake.notify_one();
    if (!m_compactionDue && m_journalBytes > std::max(minJournalBytesToCompact, m_snapshotBytes)) {
        m_compactionDue = true;
        // Deferred to the event loop because append() runs inside the store's change callback. The
        // flag keeps a second compaction from being queued, and m_context as receiver drops the
        // call if this object is gone by then.
        QTimer::singleShot(0, &m_context, [this] {
            try {
                compact();
            } catch (const std::exception &error) {
                // The journal still holds every change: it is compacted next time.
                qWarning("%s", error.what());
            }
        });
    }
}

void ShopFile::compact()
{
    m_compactionDue = false;
    if (!m_store)
        return;
    m_store->saveFile(m_snapshotPath); // flushed to the disk, then renamed over the old one
    syncFolder(QFileInfo(m_snapshotPath).path());
    m_snapshotBytes = QFileInfo(m_snapshotPath).size();
    // The snapshot holds every change: a journal left whole by a failed truncation is
    // skipped on replay, its changes being numbered.
    if (::ftruncate(m_journal, 0) == 0)
        m_journalBytes = 0;
    {
        const std::lock_guard lock(m_mutex);
        // The snapshot now on disk holds the changes written so far, so they count as flushed
        // without syncing the journal.
        m_flushed = m_written;
    }
    releaseKept();
}

void ShopFile::flushLoop()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || (!m_failed && m_written > m_flushed); });
        if (m_stopping)
            return;
        // Noted before the sync, which need not cover later bytes: if 300 were written at this
        // point and 450 by the time it ends, m_flushed becomes 300 and the loop goes round again.
        const qint64 target = m_written;
        lock.unlock();
        const bool flushed = ::fdatasync(m_journal) == 0;
        const QString error = flushed ? QString() : systemError();
        lock.lock();
        // compact() may have moved m_flushed past the target meanwhile; the maximum keeps it from
        // falling back.
        if (flushed)
            m_flushed = std::max(m_flushed, target);
        else
            m_failed = true;
        QMetaObject::invokeMethod(
            &m_context,
            [this, error] {
                if (!error.isEmpty())
                    fail(QStringLiteral("cannot flush %1: %2").arg(m_journalPath, error));
                releaseKept();
            },
            Qt::QueuedConnection);
    }
}

void ShopFile::whenKept(Release release)
{
    m_waiting.push_back({0, std::move(release)});
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.back().upTo = m_written;
    }
    releaseKept();
}

void ShopFile::releaseKept()
{
    qint64 flushed = 0;
    bool failed = false;
    {
        const std::lock_guard lock(m_mutex);
        flushed = m_flushed;
        failed = m_failed;
    }
    // An entry leaves the queue before its callback runs, so a callback may call whenKept() again.
    // After a failure the entries already covered by a flush still get true and the others false.
    while (!m_waiting.empty() && (failed || m_waiting.front().upTo <= flushed)) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        next.release(next.upTo <= flushed);
    }
}

void ShopFile::fail(const QString &error)
{
    {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
    }
    if (auto onFailure = std::exchange(m_onFailure, nullptr))
        onFailure(error);
    releaseKept();
}

void ShopFile::close()
{
    if (!m_store)
        return;
    bool failed = false;
    {
        const std::lock_guard lock(m_mutex);
        failed = m_failed;
    }
    // Must precede clearing m_store, without which compact() returns at once.
    if (!failed)
        compact();
    m_store->setOnChanged({});
    m_store = nullptr;
    // The flusher may be syncing the descriptor, so it is joined before the descriptor is closed.
    stopFlusher();
    ::close(m_journal);
    m_journal = -1;
}

void ShopFile::stopFlusher()
{
    {
        // Set under the mutex, so the flusher cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_flusher.joinable())
        m_flusher.join();
}
