/*
 * Keeps a query's result current, with at most one run on its way. Writes leave marks (the whole
 * query stale, or single row ids), which refresh() turns into a full or a row-only run; that run's
 * delivery must call finish(), which announces the outcome and starts a run asked for meanwhile.
 */
#include "core/db/query_watch.h"

#include "core/db/database.h"

#include <QMetaMethod>

namespace db {

QueryWatch::QueryWatch(AppDatabase &database, QSet<QString> tables) : m_database(&database), m_tables(std::move(tables))
{
    database.addWatch(this);
}

QueryWatch::~QueryWatch()
{
    if (m_database)
        m_database->removeWatch(this);
}

bool QueryWatch::hasListeners() const
{
    static const QMetaMethod updatedSignal = QMetaMethod::fromSignal(&QueryWatch::updated);
    return isSignalConnected(updatedSignal);
}

void QueryWatch::connectNotify(const QMetaMethod &signal)
{
    // A listener arriving after skipped reruns gets the current rows.
    if (signal == QMetaMethod::fromSignal(&QueryWatch::updated) && isStale()) {
        // With both marks cleared, refresh() finds no reported rows and so runs the whole query.
        m_stale = false;
        m_changedRows.clear();
        QMetaObject::invokeMethod(this, &QueryWatch::refresh, Qt::QueuedConnection);
    }
}

void QueryWatch::invalidateRows(const QString &table, const QSet<QString> &ids)
{
    if (followsRows(table))
        m_changedRows += ids;
    else
        m_stale = true;
}

void QueryWatch::refresh()
{
    if (m_running) {
        // However many requests come during a run, finish() starts just one more.
        m_rerun = true;
        return;
    }
    if (!m_database || m_database->isClosed())
        return;
    const bool whole = m_stale || !m_hasResult || m_changedRows.isEmpty();
    // Taken before the run starts, so ids reported while it is on its way wait for the next one.
    const QSet<QString> rows = std::exchange(m_changedRows, {});
    m_stale = false;
    m_running = true;
    if (whole)
        runQuery();
    else
        runRowQuery(rows);
}

void QueryWatch::post(std::function<void(Connection &)> work, std::function<void(std::exception_ptr)> deliver)
{
    m_database->post(std::move(work), this, std::move(deliver));
}

void QueryWatch::finish(std::exception_ptr error)
{
    // Cleared before the refresh() below, which would otherwise only set m_rerun again.
    m_running = false;
    m_error = error;
    if (error) {
        Q_EMIT failed();
    } else {
        m_hasResult = true;
        Q_EMIT updated();
    }
    if (std::exchange(m_rerun, false))
        refresh();
}

} // namespace db
