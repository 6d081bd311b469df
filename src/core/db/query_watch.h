#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class AppDatabase;

namespace db {

class Connection;

// A query that runs again after every commit that writes one of its tables. Reruns are
// coalesced within one turn of the event loop and skipped while nothing is connected to
// updated(); the result is published on the database object's thread. A write that reports
// only some rows of a table (Connection::notifyRowWritten) reruns the whole query too, unless
// the watch follows that table's rows (followsRows): then it re-reads those rows alone.
class QueryWatch : public QObject
{
    Q_OBJECT

public:
    ~QueryWatch() override;

    const QSet<QString> &tables() const { return m_tables; }
    bool hasResult() const { return m_hasResult; }
    // The failure of the last run, if it failed.
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    // A new result is available.
    void updated();
    // The last run failed; error() holds why. The previous result stays.
    void failed();

protected:
    QueryWatch(AppDatabase &database, QSet<QString> tables);

    // Posts the query as a job; the job hands its result back through finish().
    virtual void runQuery() = 0;
    // Whether rows of `table` reported by id can be re-read alone (runRowQuery).
    virtual bool followsRows(const QString &table) const
    {
        Q_UNUSED(table);
        return false;
    }
    // Posts a read of the rows with these ids, handing back through finish() like runQuery().
    virtual void runRowQuery(const QSet<QString> &ids)
    {
        Q_UNUSED(ids);
        runQuery();
    }
    // Called from a row read's delivery, before finish(): the rows read cannot be applied
    // alone (a row joined, left or moved), so the whole query runs next.
    void runAgainInFull()
    {
        m_stale = true;
        m_rerun = true;
    }
    // Runs what is due: the rows reported since the last run when only rows are, else the
    // whole query.
    void refresh();
    // Runs `work` as a job; `deliver` gets its outcome on this object's thread while it lives.
    void post(std::function<void(Connection &)> work, std::function<void(std::exception_ptr)> deliver);
    void finish(std::exception_ptr error);

    void connectNotify(const QMetaMethod &signal) override;

private:
    friend class ::AppDatabase;

    bool hasListeners() const;
    // Called by the database object: the tables were written, or only these rows of `table`.
    void invalidate() { m_stale = true; }
    void invalidateRows(const QString &table, const QSet<QString> &ids);
    bool isStale() const { return m_stale || !m_changedRows.isEmpty(); }

    QPointer<AppDatabase> m_database;
    QSet<QString> m_tables;
    bool m_stale = false;
    QSet<QString> m_changedRows; // of the table it follows, since the last run
    bool m_running = false;
    bool m_rerun = false;
    bool m_hasResult = false;
    std::exception_ptr m_error;
};

// A watched query with its latest result.
template <typename T> class Watch final : public QueryWatch
{
public:
    using Query = std::function<T(Connection &)>;

    Watch(AppDatabase &database, QSet<QString> tables, Query query) :
        QueryWatch(database, std::move(tables)),
        m_query(std::move(query))
    {
    }

    // The latest result; only valid once hasResult().
    const T &value() const { return *m_value; }

protected:
    void runQuery() override;

private:
    Query m_query;
    std::optional<T> m_value;
};

template <typename T> void Watch<T>::runQuery()
{
    auto result = std::make_shared<std::optional<T>>();
    post([query = m_query, result](Connection &connection) { result->emplace(query(connection)); },
         [this, result](std::exception_ptr error) {
             if (!error)
                 m_value = std::move(*result);
             finish(error);
         });
}

} // namespace db
