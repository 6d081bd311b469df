/*
 * Shows a window of a longer database list through a Qt list model, growing it page by page at the
 * end and dropping pages at the start, whose start keys m_starts remembers. Reads are posted to
 * the database and their results applied in callbacks; m_busy holds further work back until
 * runWaiting() starts it. Table changes arrive through Watch, which reads either the whole window
 * or the reported rows again and merges the result into the rows shown. A reload raises
 * m_generation, and a callback with an older number leaves the window alone. setReads() has to
 * come first, since it creates the watch and starts the first page.
 */
#include "core/db/paged_list_model.h"

#include <QTimerEvent>

#include <algorithm>
#include <stdexcept>
#include <utility>

// The list's watch: a rerun reads the window or the reported rows through the model, which
// holds it back while a page is being read.
class PagedListModel::Watch final : public db::QueryWatch
{
public:
    // Above this many rows reported at once, the window is read again instead.
    static constexpr qsizetype maxRowsReadAlone = 300;

    Watch(AppDatabase &database, const Reads &reads, PagedListModel &model) :
        QueryWatch(database, reads.tables),
        m_table(reads.table),
        m_model(model)
    {
        // The first page stands for the first result: from then on a change of single rows
        // reads those rows alone.
        finish(nullptr);
    }

    // A run held back for a page that a reload dropped: the new first page reads after it.
    void skipRun() { finish(nullptr); }

protected:
    void runQuery() override
    {
        whenIdle([this] { readWindow(); });
    }
    bool followsRows(const QString &table) const override { return table == m_table; }
    void runRowQuery(const QSet<QString> &ids) override
    {
        // 300 reported ids are still read alone; 301 lead to one read of the whole window.
        if (ids.size() > maxRowsReadAlone)
            runQuery();
        else
            whenIdle([this, ids] { readRows(ids); });
    }

private:
    // The database is checked when the read starts, not when it is asked for, because it can go
    // away while the run waits. The run is then ended with an error, so that the watch is not left
    // with a run that never finishes.
    void whenIdle(std::function<void()> read)
    {
        m_model.whenIdle([this, read = std::move(read)] {
            if (m_model.m_database)
                read();
            else
                finish(std::make_exception_ptr(db::DatabaseClosedException()));
        });
    }
    void readWindow();
    void readRows(const QSet<QString> &ids);
    // Ends a run; the model goes on with what waited, unless a reload made the run stale.
    void done(quint64 generation, std::exception_ptr error)
    {
        if (error)
            qCWarning(lcDatabase, "PagedListModel: the list could not be read again; it keeps its rows");
        finish(error);
        // After a reload the running job is the new first page, not this one. Ending it here would
        // let other reads start while that page is still on its way.
        if (generation == m_model.m_generation)
            m_model.endJob();
    }

    QString m_table;
    PagedListModel &m_model;
};

void PagedListModel::Watch::readWindow()
{
    m_model.readWindow([this](quint64 generation, std::exception_ptr error) { done(generation, error); });
}

void PagedListModel::Watch::readRows(const QSet<QString> &ids)
{
    // The job works on copies of the ids and flags taken here, so it never touches the model. The
    // generation taken with them tells on return whether they still describe the window.
    const quint64 generation = m_model.m_generation;
    QList<int> changedRows;
    // A reported id outside the window has no row to list here, but it is still asked for below:
    // the change may have moved it into the window.
    for (const QString &id : ids) {
        if (const int row = m_model.indexOfId(id); row >= 0)
            changedRows.append(row);
    }
    // placeRows() walks these rows in ascending order to skip them, while the set gives them in no
    // order.
    std::sort(changedRows.begin(), changedRows.end());
    auto change = std::make_shared<RowChange>();
    m_model.beginJob();
    post(
        [reads = m_model.m_reads, window = m_model.m_ids, changedRows, hasEarlier = m_model.hasEarlier(),
         hasMore = m_model.m_hasMore, asked = QStringList(ids.cbegin(), ids.cend()),
         change](db::Connection &connection) {
            *change = placeRows(connection, reads, window, changedRows, hasEarlier, hasMore, asked);
        },
        [this, generation, ids, change](std::exception_ptr error) {
            // False means that a row used as an anchor has left the window since the read began.
            // The single rows can then not be placed, and the whole window is read instead.
            if (!error && generation == m_model.m_generation && !m_model.applyRowChange(ids, *change))
                runAgainInFull();
            done(generation, error);
        });
}

// Reads the window again from its start key, `extra` rows longer than usual. `done` is called
// after a failure or a reload too, so it has to compare the generation itself before it touches
// the model. The limit travels with the callback because applyWindow() must compare the row count
// with what was asked for, not with a limit worked out later.
void PagedListModel::readWindow(std::function<void(quint64 generation, std::exception_ptr error)> done, qint64 extra)
{
    const quint64 generation = m_generation;
    const qint64 limit = windowLimit() + extra;
    auto rows = std::make_shared<RowsPtr>();
    beginJob();
    m_database->post([page = m_reads.page, from = windowStart(), limit,
                      rows](db::Connection &connection) { *rows = page(connection, from, limit); },
                     m_watch.get(),
                     [this, generation, limit, rows, done = std::move(done)](std::exception_ptr error) {
                         if (!error && generation == m_generation)
                             applyWindow(**rows, limit);
                         done(generation, error);
                     });
}

namespace {

// The database of a list QML made, asked for at the list's first need of it.
void findOnce(std::function<AppDatabase &()> &find, QPointer<AppDatabase> &database)
{
    // The function is emptied before it is called, so the lookup happens once. A database that
    // goes away later leaves the pointer null and is not looked up again.
    if (find)
        database = &std::exchange(find, nullptr)();
}

} // namespace

PagedListModel::PagedListModel(AppDatabase &database, qint64 pageSize, QObject *parent) :
    QAbstractListModel(parent),
    m_database(&database),
    m_pageSize(pageSize)
{
}

PagedListModel::PagedListModel(std::function<AppDatabase &()> database, qint64 pageSize, QObject *parent) :
    QAbstractListModel(parent),
    m_findDatabase(std::move(database)),
    m_pageSize(pageSize)
{
}

// Defined here because destroying m_watch needs the complete Watch class, which only this file
// has.
PagedListModel::~PagedListModel() = default;

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int PagedListModel::indexOfId(const QString &id) const
{
    // Changes to the rows only mark the map stale; the next lookup rebuilds it in one pass.
    // Several changes in a row without a lookup between them thus cost one rebuild.
    if (m_indexStale) {
        m_idToRow.clear();
        m_idToRow.reserve(m_ids.size());
        for (qsizetype row = 0; row < m_ids.size(); ++row)
            m_idToRow.insert(m_ids.at(row), int(row));
        m_indexStale = false;
    }
    return m_idToRow.value(id, -1);
}

void PagedListModel::setReads(Reads reads)
{
    // A run held back belongs to the old watch.
    m_waitingRun = {};
    m_watch.reset();
    m_reads = std::move(reads);
    findOnce(m_findDatabase, m_database);
    // The watch takes its tables from m_reads, so the new reads must be in place before it is
    // made.
    m_watch = std::make_unique<Watch>(*m_database, m_reads, *this);
    // The watch reruns only while listened to; the model applies each run on delivery.
    connect(m_watch.get(), &db::QueryWatch::updated, this, [] {});
    reload();
}

void PagedListModel::reload()
{
    // Reads still on their way belong to the old generation and will not end their job here, so
    // the busy and waiting flags are cleared by hand.
    ++m_generation;
    m_busy = false;
    m_pageWaiting = false;
    m_earlierWaiting = false;
    m_readingEarlier = false;
    m_starts.clear();
    beginResetModel();
    m_ids.clear();
    clearStored();
    markIndexStale();
    endResetModel();
    m_errorText.clear();
    m_loading = true;
    m_loaded = false;
    if (m_glanceTimer != 0)
        killTimer(m_glanceTimer);
    // If the first page arrives within glanceMs, pageRead() stops the timer and m_glancePassed
    // stays false; otherwise timerEvent() sets it and announces the state.
    m_glanceTimer = startTimer(glanceMs);
    m_glancePassed = false;
    m_loadingMore = false;
    m_hasMore = true;
    Q_EMIT stateChanged();
    startPage();
    // The new first page makes the held-back run needless, but the watch still counts it as
    // running, so it has to be ended.
    if (m_waitingRun) {
        m_waitingRun = {};
        m_watch->skipRun();
    }
}

void PagedListModel::loadMore()
{
    // After a failure only retry() reads again, so a scroll does not repeat a failing read.
    if (!m_hasMore || m_loading || m_loadingMore || !m_errorText.isEmpty())
        return;
    // Set even when the page has to wait, so that further calls during a scroll do not ask for a
    // second one.
    m_loadingMore = true;
    Q_EMIT stateChanged();
    if (m_busy)
        m_pageWaiting = true;
    else
        startPage();
}

void PagedListModel::loadEarlier()
{
    if (m_starts.isEmpty() || m_loading || m_earlierWaiting || m_readingEarlier || !m_errorText.isEmpty())
        return;
    m_earlierWaiting = true;
    if (!m_busy)
        runWaiting();
}

void PagedListModel::retry()
{
    if (m_ids.isEmpty()) {
        reload();
        return;
    }
    // Cleared before loadMore(), which refuses to read while an error stands. If there is nothing
    // to load, or a page is already under way, only the cleared error is announced.
    m_errorText.clear();
    if (!m_hasMore || m_loadingMore)
        Q_EMIT stateChanged();
    else
        loadMore();
}

void PagedListModel::removeRowById(const QString &id)
{
    const int row = indexOfId(id);
    if (row < 0)
        return;
    removeWindowRows(row, 1);
    Q_EMIT stateChanged();
}

void PagedListModel::startPage()
{
    beginJob();
    const quint64 generation = m_generation;
    findOnce(m_findDatabase, m_database);
    if (!m_database) {
        // Queued, so that the failure arrives after the caller has returned, as the answer of a
        // real read would, and reload() can finish its own steps first.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    pageRead({}, std::make_exception_ptr(db::DatabaseClosedException()));
            },
            Qt::QueuedConnection);
        return;
    }
    // From the window's last row on: the page continues the window only if that row is still
    // where the window has it.
    const qint64 overlap = m_ids.isEmpty() ? 0 : 1;
    // With a page size of 50 and 100 rows shown, this reads 51 rows from the key of row 99: that
    // row again and 50 new ones. An empty window reads 50 rows from its start.
    std::optional<db::SqlValues> from = m_ids.isEmpty() ? windowStart() : keyAt(count() - 1);
    auto rows = std::make_shared<RowsPtr>();
    m_database->post([page = m_reads.page, from = std::move(from), limit = m_pageSize + overlap,
                      rows](db::Connection &connection) { *rows = page(connection, from, limit); },
                     this,
                     [this, generation, rows](std::exception_ptr error) {
                         if (generation == m_generation)
                             pageRead(*rows, error);
                     });
}

void PagedListModel::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_glanceTimer) {
        QAbstractListModel::timerEvent(event);
        return;
    }
    killTimer(m_glanceTimer);
    m_glanceTimer = 0;
    m_glancePassed = true;
    if (m_loading)
        Q_EMIT stateChanged();
}

void PagedListModel::pageRead(const RowsPtr &rows, std::exception_ptr error)
{
    // The flag is cleared without calling runWaiting() yet: what waits must see the window with
    // this page in it, so it is started at the end.
    m_busy = false;
    m_loading = false;
    if (m_glanceTimer != 0) {
        killTimer(m_glanceTimer);
        m_glanceTimer = 0;
    }
    m_loadingMore = false;
    bool continues = true;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &failure) {
            qCWarning(lcDatabase) << "PagedListModel: a page could not be read:" << failure.what();
            m_errorText = failureText(failure);
        } catch (...) {
            m_errorText = failureText(std::runtime_error("unknown failure"));
        }
    } else {
        m_loaded = true;
        // A change committed just before the page was read moved rows across its offset when
        // the window's last row is no longer where the window has it: the page's new rows
        // are kept (none shown twice) and the window is read again.
        const int overlap = m_ids.isEmpty() ? 0 : 1;
        // A page that comes back empty although a last row was expected means that this row has
        // gone, which counts as a break too.
        continues = overlap == 0 || (!rows->ids.isEmpty() && rows->ids.first() == m_ids.last());
        // Inserts each run of unknown rows in one step. For a window a, b, c and a page c, d, e,
        // the first pass finds c known and steps over it, the second appends d and e together. The
        // step of at least 1 keeps a known row from stopping the loop.
        for (int from = 0; from < rows->ids.size();) {
            int length = 0;
            while (from + length < rows->ids.size() && indexOfId(rows->ids.at(from + length)) < 0)
                ++length;
            if (length > 0)
                insertWindowRows(count(), *rows, from, length);
            from += std::max(length, 1);
        }
        // A full page is taken to mean that more follows. If the list ends exactly there, the next
        // read returns the overlapping row alone and sets this to false.
        m_hasMore = rows->ids.size() == m_pageSize + overlap;
        if (continues)
            dropFirstPages();
    }
    Q_EMIT stateChanged();
    // After a break, readWindow() begins its job at once, so waiting work starts only when the
    // window has been put right.
    if (continues)
        runWaiting();
    else
        readWindow([this](quint64 generation, std::exception_ptr) {
            if (generation == m_generation)
                endJob();
        });
}

// Taking the last start off makes windowStart() return the one before it, or none for the top of
// the list, which is where readWindow() then begins. After a failure the start is put back, since
// the window still begins there. After a reload it is not, because m_starts was cleared and filled
// anew.
void PagedListModel::startEarlierPage()
{
    // The window read again from the start before its own, a page longer.
    const db::SqlValues start = m_starts.takeLast();
    m_readingEarlier = true;
    readWindow(
        [this, start](quint64 generation, std::exception_ptr error) {
            if (generation != m_generation)
                return;
            m_readingEarlier = false;
            if (error)
                m_starts.append(start);
            else
                dropLastRows();
            Q_EMIT stateChanged();
            endJob();
        },
        m_pageSize);
}

void PagedListModel::dropFirstPages()
{
    while (count() > keptPages * m_pageSize) {
        // Row m_pageSize becomes the first row once the page above it is gone, so its key is the
        // window's new start. It has to be taken before the removal, which shifts the rows.
        m_starts.append(keyAt(int(m_pageSize)));
        removeWindowRows(0, int(m_pageSize));
    }
}

void PagedListModel::dropLastRows()
{
    const int kept = int(keptPages * m_pageSize);
    if (count() <= kept)
        return;
    removeWindowRows(kept, count() - kept);
    // The rows just removed still follow the window, whatever the read found after them.
    m_hasMore = true;
}

std::optional<db::SqlValues> PagedListModel::windowStart() const
{
    if (m_starts.isEmpty())
        return std::nullopt;
    return m_starts.last();
}

void PagedListModel::whenIdle(std::function<void()> run)
{
    if (m_busy)
        m_waitingRun = std::move(run);
    else
        run();
}

void PagedListModel::endJob()
{
    m_busy = false;
    runWaiting();
}

// Starts one waiting thing at most: a run of the watch first, then a next page, then an earlier
// one. The job it begins comes back here when it ends and picks up the rest.
void PagedListModel::runWaiting()
{
    if (m_busy)
        return;
    if (m_waitingRun) {
        // The slot is emptied before the call, so that the run can leave a new one in it.
        std::exchange(m_waitingRun, {})();
    } else if (m_pageWaiting) {
        m_pageWaiting = false;
        startPage();
    } else if (m_earlierWaiting) {
        m_earlierWaiting = false;
        if (!m_starts.isEmpty())
            startEarlierPage();
    }
}

qint64 PagedListModel::windowLimit() const
{
    // At the end of the list a page more is asked for, so that rows added there show up. With a
    // page size of 50 and all 70 rows shown, the limit is 120; one added row brings back 71, and
    // as that is below the limit the end is still known.
    return m_hasMore ? std::max<qint64>(count(), m_pageSize) : count() + m_pageSize;
}

// Finds where the changed rows belong now, without reading the window again. An id that
// reads.some() does not return gets no placement, and applyRowChange() takes its row out.
PagedListModel::RowChange PagedListModel::placeRows(db::Connection &connection, const Reads &reads,
                                                    const QStringList &window, const QList<int> &changedRows,
                                                    bool hasEarlier, bool hasMore, const QStringList &ids)
{
    RowChange change;
    change.rows = reads.some(connection, ids);
    const QStringList &read = change.rows->ids;
    // The window without the changed rows, by position: the rows a changed one is placed among.
    const qsizetype kept = window.size() - changedRows.size();
    // Maps a position among the unchanged rows to a window row by stepping over the changed ones.
    // In a window a, b, c, d with row 1 changed, position 0 is a and position 1 is c.
    const auto keptRow = [&](qsizetype position) -> const QString & {
        qsizetype row = position;
        for (const int changed : changedRows) {
            if (changed > row)
                break;
            ++row;
        }
        return window.at(row);
    };
    QList<std::pair<qsizetype, int>> placed; // (position among the kept rows, row read)
    // Binary search for the first unchanged row that the read row comes before. Changed rows are
    // left out because their old places may no longer fit the order. Among a, c, e, a row d is
    // compared with c, then with e, and ends at position 2, between c and e.
    for (int i = 0; i < read.size(); ++i) {
        qsizetype low = 0;
        qsizetype high = kept;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (reads.before(connection, read.at(i), keptRow(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        // Past the window while pages remain, or above it while pages were dropped there: its
        // page brings it.
        if ((low == kept && hasMore) || (low == 0 && hasEarlier))
            continue;
        placed.append({low, i});
    }
    // Rows that land in the same gap are ordered among themselves, so the placements run from top
    // to bottom, as applyRowChange() needs them.
    std::stable_sort(placed.begin(), placed.end(), [&](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : reads.before(connection, read.at(a.second), read.at(b.second));
    });
    // The place is passed on as the id of the row above, which stays valid while other rows are
    // removed and inserted. Position 2 among a, c, e gives the anchor c.
    for (const auto &[position, row] : std::as_const(placed))
        change.placements.append({row, position == 0 ? QString() : keptRow(position - 1)});
    return change;
}

// Turns the window into the rows read by single removals, inserts and moves instead of a reset, so
// that views keep the indexes of rows that stay. It relies on each id occurring once in `rows`.
void PagedListModel::applyWindow(const Rows &rows, qint64 limit)
{
    const int before = count();
    const QSet<QString> wanted(rows.ids.cbegin(), rows.ids.cend());
    // Rows that are no longer wanted go first, in runs from the bottom up, so that the positions
    // still to be checked do not shift.
    for (int row = count() - 1; row >= 0;) {
        if (wanted.contains(m_ids.at(row))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !wanted.contains(m_ids.at(first - 1)))
            --first;
        removeWindowRows(first, row - first + 1);
        row = first - 1;
    }
    const QSet<QString> present(m_ids.cbegin(), m_ids.cend());
    // Before each step, the rows above i already match the read. For a window a, b, c and a read
    // c, a, x, b: c moves to the top, a is in place, x is inserted at 2, and b has then reached
    // row 3.
    for (int i = 0; i < rows.ids.size();) {
        const QString &id = rows.ids.at(i);
        if (i < count() && m_ids.at(i) == id) {
            replaceWindowRow(i, rows, i);
            ++i;
        } else if (!present.contains(id)) {
            int length = 1;
            while (i + length < rows.ids.size() && !present.contains(rows.ids.at(i + length)))
                ++length;
            insertWindowRows(i, rows, i, length);
            i += length;
        } else {
            // Rows above i are settled and row i is another one, so the id can only be further
            // down.
            moveWindowRow(int(m_ids.indexOf(id, i + 1)), i);
            replaceWindowRow(i, rows, i);
            ++i;
        }
    }
    const bool hadMore = m_hasMore;
    m_hasMore = rows.ids.size() == limit;
    if (count() != before || hadMore != m_hasMore)
        Q_EMIT stateChanged();
}

// Rows whose place is unchanged are updated where they are; the other changed rows are taken out
// and those with a placement are put in again. False can leave the window half changed, so the
// caller must have it read in full.
bool PagedListModel::applyRowChange(const QSet<QString> &changed, const RowChange &change)
{
    const int before = count();
    const Rows &read = *change.rows;
    // Counts the rows that go under each anchor. Where several share one, their order among
    // themselves may have changed, so none of them is kept in place.
    QHash<QString, int> sharedAnchors;
    for (const Placement &placement : change.placements)
        ++sharedAnchors[placement.anchor];
    // The nearest row above that did not change, "" at the start.
    const auto anchorOf = [&](int row) {
        while (--row >= 0) {
            if (!changed.contains(m_ids.at(row)))
                return m_ids.at(row);
        }
        return QString();
    };
    // A row whose neighbour above stays the same keeps its place: updated in place.
    QSet<QString> inPlace;
    for (const Placement &placement : change.placements) {
        const QString &id = read.ids.at(placement.row);
        const int row = indexOfId(id);
        if (row >= 0 && sharedAnchors.value(placement.anchor) == 1 && anchorOf(row) == placement.anchor)
            inPlace.insert(id);
    }
    QList<int> leaving;
    for (const QString &id : changed) {
        const int row = indexOfId(id);
        if (row >= 0 && !inPlace.contains(id))
            leaving.append(row);
    }
    // From the bottom up, so that a removal does not shift the rows still to be removed.
    std::sort(leaving.begin(), leaving.end(), std::greater<>());
    for (const int row : std::as_const(leaving))
        removeWindowRows(row, 1);
    // Rows under the same anchor follow one another in the placements, and each goes below the one
    // before. If x and y both belong under row 4, x is put at row 5 and y at row 6, not above x.
    QString previousAnchor;
    int previousRow = -1;
    for (const Placement &placement : change.placements) {
        const QString &id = read.ids.at(placement.row);
        if (inPlace.contains(id)) {
            replaceWindowRow(indexOfId(id), read, placement.row);
            continue;
        }
        int row = 0;
        if (previousRow >= 0 && placement.anchor == previousAnchor) {
            row = previousRow + 1;
        } else if (!placement.anchor.isEmpty()) {
            const int anchor = indexOfId(placement.anchor);
            if (anchor < 0)
                return false;
            row = anchor + 1;
        }
        insertWindowRows(row, read, placement.row, 1);
        previousAnchor = placement.anchor;
        previousRow = row;
    }
    if (count() != before)
        Q_EMIT stateChanged();
    return true;
}

// The ids and the stored rows change together between the begin and end calls, so that a view
// never sees them out of step. `count` must be at least 1, as the last row announced is at + count
// - 1.
void PagedListModel::insertWindowRows(int at, const Rows &rows, int from, int count)
{
    beginInsertRows({}, at, at + count - 1);
    for (int i = 0; i < count; ++i)
        m_ids.insert(at + i, rows.ids.at(from + i));
    insertStored(at, rows, from, count);
    markIndexStale();
    endInsertRows();
}

void PagedListModel::removeWindowRows(int at, int count)
{
    beginRemoveRows({}, at, at + count - 1);
    m_ids.remove(at, count);
    removeStored(at, count);
    markIndexStale();
    endRemoveRows();
}

void PagedListModel::moveWindowRow(int from, int to)
{
    // The target given to beginMoveRows() is the row to move in front of, which equals the final
    // row only for a move upwards. `to` must therefore be smaller than `from`, as it is in
    // applyWindow().
    beginMoveRows({}, from, from, {}, to);
    m_ids.move(from, to);
    moveStored(from, to);
    markIndexStale();
    endMoveRows();
}

void PagedListModel::replaceWindowRow(int at, const Rows &rows, int from)
{
    // The id at this row is the same as before, so m_ids and the row map stay as they are. Views
    // are told only when replaceStored() returns true.
    if (replaceStored(at, rows, from))
        Q_EMIT dataChanged(index(at), index(at));
}
