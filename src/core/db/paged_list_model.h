#pragma once

#include "core/db/database.h"
#include "core/db/row_io.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// A list of one table's rows for QML, read a page at a time as the view nears its end, that
// follows the table while it is shown. Only the loaded window (the list's first rows, a
// whole number of pages until something changes) is ever read again:
// - a write that reports single rows (Connection::updateRowById, notifyRowWritten) reads
//   those rows alone under the list's condition and finds each one's place in the window by
//   the list's own order (a few two-row queries); a row is updated in place (dataChanged),
//   moved, inserted or removed; a row whose place lies past the window while more pages
//   remain is left for its page;
// - a write of the table (a pulled page, a run of deletions, an insert) reads the window
//   again and changes only what differs.
// Each read is one job on the database worker, one at a time: a change waits for a page on
// its way and a page for a change being read. A page is read from the window's last row on,
// by that row's values of the list's order as last read (no offset, so a page deep in the
// list costs what the first one does): when that row moved (a write committed just before
// the page was read), the window is read again, so no row shows twice or goes missing. The
// order must end on a term unique to each row (the rowid). The window holds at most
// keptPages pages: a page read at its end drops the first page, whose start is kept, and
// loadEarlier() reads it again (and drops the rows past keptPages pages below), so a list
// scrolled to the end of 50,000 rows holds what one of a few pages does. The feature gives
// the query (condition and order) and the roles; PagedTableModel below keeps the rows.
class PagedListModel : public QAbstractListModel
{
    Q_OBJECT
    // The first page is being read (after a new query or reload()).
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // The first page has been on its way for longer than a glance: the view shows its loading
    // state only then, so a quick read shows no placeholder whose frames would compete with
    // the read for the processor.
    Q_PROPERTY(bool loadingShown READ loadingShown NOTIFY stateChanged)
    // The first page has been read (since the last new query or reload()).
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    // False once a page came back short.
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    // Pages above the window were dropped: loadEarlier() reads the last of them again.
    Q_PROPERTY(bool hasEarlier READ hasEarlier NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // The feature's text for the last page read's failure, "" while none failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)

public:
    ~PagedListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;

    // How long a read may take before the view says it is loading.
    static constexpr int glanceMs = 150;
    // The window's most pages: far more rows than a tall view and its cache show.
    static constexpr int keptPages = 8;

    bool loading() const { return m_loading; }
    bool loadingShown() const { return m_loading && m_glancePassed; }
    bool loaded() const { return m_loaded; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool hasEarlier() const { return !m_starts.isEmpty(); }
    int count() const { return int(m_ids.size()); }
    const QString &errorText() const { return m_errorText; }
    qint64 pageSize() const { return m_pageSize; }
    // The row holding this id, or -1.
    Q_INVOKABLE int indexOfId(const QString &id) const;

    // Starts again from the first page.
    Q_INVOKABLE void reload();
    // Reads the next page unless one is being read, the last one was short or a read failed.
    Q_INVOKABLE void loadMore();
    // Reads the page above the window again, unless the window starts the list.
    Q_INVOKABLE void loadEarlier();
    // After a failed read: reads the page that failed again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void stateChanged();

protected:
    // Rows read on the worker: their ids in order; the typed layer adds the rows, and with
    // each its values of the list's ordering terms (keyAt()).
    struct Rows
    {
        virtual ~Rows() = default;
        QStringList ids;
    };
    using RowsPtr = std::shared_ptr<const Rows>;

    // The list's reads, run on the worker; they hold values only.
    struct Reads
    {
        // The table whose rows are reported one by one, and every table the query reads.
        QString table;
        QSet<QString> tables;
        // `limit` rows of the list in its order, from its start or from the row whose
        // ordering values are `from` on (that row included).
        std::function<RowsPtr(db::Connection &, const std::optional<db::SqlValues> &from, qint64 limit)> page;
        // Those of these rows that the list's condition holds, in any order.
        std::function<RowsPtr(db::Connection &, const QStringList &ids)> some;
        // Whether row `a` comes before row `b` in the list's order.
        std::function<bool(db::Connection &, const QString &a, const QString &b)> before;
    };

    PagedListModel(AppDatabase &database, qint64 pageSize, QObject *parent);
    // For a list QML makes, which learns its database only after its constructor: `database` is
    // asked once, when the first query is set.
    PagedListModel(std::function<AppDatabase &()> database, qint64 pageSize, QObject *parent);

    // A new query: the rows go and its first page is read.
    void setReads(Reads reads);
    // Drops a row the caller has just removed from the list's table, so it goes at once; the
    // watch confirms it afterwards.
    void removeRowById(const QString &id);

    // The typed rows, kept in step with the ids.
    virtual void insertStored(int at, const Rows &rows, int from, int count) = 0;
    virtual void removeStored(int at, int count) = 0;
    virtual void moveStored(int from, int to) = 0;
    // Replaces row `at` by row `from` of `rows`; false (nothing done) when they are equal.
    virtual bool replaceStored(int at, const Rows &rows, int from) = 0;
    virtual void clearStored() = 0;
    // The values of the list's ordering terms of stored row `row` as last read (where the next
    // page starts); asked of the last row alone, so a list may keep them in its rows.
    virtual db::SqlValues keyAt(int row) const = 0;
    // The text errorText shows for a failed page read.
    virtual QString failureText(const std::exception &error) const = 0;

    void timerEvent(QTimerEvent *event) override;

private:
    class Watch;
    // Where a row read alone goes: after the window row `anchor` ("" for the start).
    struct Placement
    {
        int row; // in the rows read
        QString anchor;
    };
    struct RowChange
    {
        RowsPtr rows;
        QList<Placement> placements;
    };

    void startPage();
    void startEarlierPage();
    // Reads the window again (`extra` rows more); `done` gets the outcome on delivery.
    void readWindow(std::function<void(quint64 generation, std::exception_ptr error)> done, qint64 extra = 0);
    // Past keptPages pages: drops whole pages above the window, or the rows below it.
    void dropFirstPages();
    void dropLastRows();
    // Where the window starts: the list's start, or the start of the first page kept.
    std::optional<db::SqlValues> windowStart() const;
    void pageRead(const RowsPtr &rows, std::exception_ptr error);
    // A watch run, now or once the page being read has come.
    void whenIdle(std::function<void()> run);
    void runWaiting();
    void beginJob() { m_busy = true; }
    void endJob();
    // The window's length to read again: at least a page, a page more while the list ended.
    qint64 windowLimit() const;
    static RowChange placeRows(db::Connection &connection, const Reads &reads, const QStringList &window,
                               const QList<int> &changedRows, bool hasEarlier, bool hasMore, const QStringList &ids);
    void applyWindow(const Rows &rows, qint64 limit);
    // False when an anchor is no longer in the window (the whole window is read then).
    bool applyRowChange(const QSet<QString> &changed, const RowChange &change);
    void insertWindowRows(int at, const Rows &rows, int from, int count);
    void removeWindowRows(int at, int count);
    void moveWindowRow(int from, int to);
    void replaceWindowRow(int at, const Rows &rows, int from);
    void markIndexStale() { m_indexStale = true; }

    std::function<AppDatabase &()> m_findDatabase;
    QPointer<AppDatabase> m_database;
    const qint64 m_pageSize;
    Reads m_reads;
    std::unique_ptr<Watch> m_watch;
    QStringList m_ids;
    mutable QHash<QString, int> m_idToRow;
    mutable bool m_indexStale = false;
    bool m_loading = false;
    // The glance's timer while the first page is on its way; whether it ran out.
    int m_glanceTimer = 0;
    bool m_glancePassed = false;
    bool m_loaded = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    QString m_errorText;
    // A new query or reload() makes every read still on its way belong to the old list.
    quint64 m_generation = 0;
    // A read of this generation is on the worker.
    bool m_busy = false;
    std::function<void()> m_waitingRun;
    bool m_pageWaiting = false;
    bool m_earlierWaiting = false;
    bool m_readingEarlier = false;
    // The ordering values the window started from after each page dropped above it, as read.
    QList<db::SqlValues> m_starts;
};

// The rows of one table with a text key, as the feature's select gives them (condition and
// order; no limit). The feature derives from it, names the roles and reads rowAt() in data().
template <typename Tbl> class PagedTableModel : public PagedListModel
{
public:
    using Row = typename Tbl::Row;

    const Row &rowAt(int row) const { return m_rows.at(row); }
    const QList<Row> &rows() const { return m_rows; }

    // One role per column, named after its member (`scopeType`) and numbered by the row
    // type's Role enum, for a list that shows its rows as stored.
    static QHash<int, QByteArray> memberRoleNames()
    {
        QHash<int, QByteArray> names;
        for (int column = 0; column < Tbl::Schema::columnCount; ++column) {
            const std::string_view member = Tbl::Schema::columns[column].member;
            names.insert(Row::FirstRole + 1 + column, QByteArray(member.data(), qsizetype(member.size())));
        }
        return names;
    }
    // The value of `role` of memberRoleNames() in row `row`; null for a null member.
    QVariant memberValue(int row, int role) const
    {
        const int column = role - Row::FirstRole - 1;
        if (column < 0 || column >= Tbl::Schema::columnCount)
            return {};
        return db::rowVariants(m_rows.at(row)).at(column);
    }

protected:
    PagedTableModel(AppDatabase &database, qint64 pageSize, QObject *parent) :
        PagedListModel(database, pageSize, parent)
    {
    }
    PagedTableModel(std::function<AppDatabase &()> database, qint64 pageSize, QObject *parent) :
        PagedListModel(std::move(database), pageSize, parent)
    {
    }

    // The list's condition and order; starts again from its first page.
    void setQuery(const db::SelectStatement<Tbl, AppDatabase> &select)
    {
        const db::TableSelect<Tbl> query = select.description();
        Reads reads;
        reads.table = query.table->tableName();
        reads.tables = query.tables();
        reads.page = [query](db::Connection &connection, const std::optional<db::SqlValues> &from, qint64 limit) {
            db::TableSelect<Tbl> page = from ? query.startingAt(*from) : query;
            page.filter.limit = limit;
            return read(connection, page);
        };
        reads.some = [query](db::Connection &connection, const QStringList &ids) {
            // Found by their key: the condition reaches no index the planner would walk. In the
            // list's order, which also gives each row's ordering values.
            db::TableSelect<Tbl> some{query.table, {}};
            if (query.filter.where)
                some.filter.addWhere(db::Condition(query.filter.where).unindexed());
            some.filter.addWhere(query.table->id.isIn(ids));
            some.filter.orderBy = query.filter.orderBy;
            return read(connection, some);
        };
        reads.before = [query](db::Connection &connection, const QString &a, const QString &b) {
            // Two rows by their key, then sorted: no index serves an order without the
            // list's condition, so none is walked for it.
            db::TableSelect<Tbl> pair{query.table, {}};
            pair.filter.addWhere(query.table->id.isIn({a, b}));
            pair.filter.orderBy = query.filter.orderBy;
            pair.filter.limit = 1;
            const QList<Row> first = pair.run(connection);
            return !first.isEmpty() && first.first().id == a;
        };
        setReads(std::move(reads));
    }

    void insertStored(int at, const Rows &rows, int from, int count) override
    {
        const auto &read = static_cast<const TableRows &>(rows);
        for (int i = 0; i < count; ++i) {
            m_rows.insert(at + i, read.rows.at(from + i));
            m_keys.insert(at + i, read.keys.at(from + i));
        }
    }
    void removeStored(int at, int count) override
    {
        m_rows.remove(at, count);
        m_keys.remove(at, count);
    }
    void moveStored(int from, int to) override
    {
        m_rows.move(from, to);
        m_keys.move(from, to);
    }
    bool replaceStored(int at, const Rows &rows, int from) override
    {
        // The key may change with equal values (a row stored again under a new rowid).
        m_keys[at] = static_cast<const TableRows &>(rows).keys.at(from);
        const Row &row = typed(rows).at(from);
        if (row == m_rows.at(at))
            return false;
        m_rows[at] = row;
        return true;
    }
    void clearStored() override
    {
        m_rows.clear();
        m_keys.clear();
    }
    db::SqlValues keyAt(int row) const override { return m_keys.at(row); }

private:
    struct TableRows final : Rows
    {
        QList<Row> rows;
        // Each row's values of the list's ordering terms.
        QList<db::SqlValues> keys;
    };

    static RowsPtr read(db::Connection &connection, const db::TableSelect<Tbl> &select)
    {
        auto rows = std::make_shared<TableRows>();
        rows->rows = select.run(connection, rows->keys);
        rows->ids.reserve(rows->rows.size());
        for (const Row &row : std::as_const(rows->rows))
            rows->ids.append(row.id);
        return rows;
    }
    static const QList<Row> &typed(const Rows &rows) { return static_cast<const TableRows &>(rows).rows; }

    QList<Row> m_rows;
    QList<db::SqlValues> m_keys;
};
