/*
 * Feeds a list model from a watched select: rows are read as ready role values on the database
 * worker and handed to the model when the read is delivered. A full read goes to apply(), which
 * updates in place when the ids and their order are unchanged and resets otherwise. A write that
 * reports single rows goes through idsAround() to choose what to read back and applyRows() to
 * check the answer; if that check fails, the full read runs. m_rows and m_idToRow have to agree
 * throughout, since both paths find rows by id.
 */
#include "core/db/watched_list_model.h"

#include <algorithm>

// The list's watch: the whole list, or the rows a write reported, read on the worker and
// applied to the model on delivery.
class WatchedListModel::ListWatch final : public db::QueryWatch
{
public:
    // Above this many rows to read back, the whole list is read again instead.
    static constexpr qsizetype maxRowsReadBack = 300;

    ListWatch(AppDatabase &database, Reads reads, WatchedListModel &model) :
        QueryWatch(database, reads.tables),
        m_reads(std::move(reads)),
        m_model(model)
    {
        // Comes after m_reads and m_model are set, so a read started from here finds both.
        refresh();
    }

protected:
    void runQuery() override
    {
        // Shared by the two callbacks: the first fills it, the second reads it, and it lives until
        // both are gone. The first captures a copy of the read function rather than the watch.
        auto rows = std::make_shared<Rows>();
        post([all = m_reads.all, rows](db::Connection &connection) { *rows = all(connection); },
             [this, rows](std::exception_ptr error) {
                 if (!error)
                     m_model.apply(*rows);
                 finish(error);
             });
    }

    // Without a `some` read (a limit, an offset or no text key) no table is followed by rows.
    bool followsRows(const QString &table) const override { return m_reads.some && table == m_reads.table; }

    void runRowQuery(const QSet<QString> &ids) override
    {
        // Each changed row can bring two neighbours: 100 scattered changes ask for up to 300 rows
        // and are still read back, 101 can ask for 303 and read the whole list.
        QStringList asked = m_model.idsAround(ids);
        if (asked.size() > maxRowsReadBack) {
            runQuery();
            return;
        }
        auto rows = std::make_shared<Rows>();
        post([some = m_reads.some, asked, rows](db::Connection &connection) { *rows = some(connection, asked); },
             [this, ids, asked, rows](std::exception_ptr error) {
                 if (!error && !m_model.applyRows(ids, asked, *rows))
                     runAgainInFull();
                 finish(error);
             });
    }

private:
    Reads m_reads;
    WatchedListModel &m_model;
};

// Keeps the addresses of the table's own entries, because the constructor finds each column's
// index by comparing addresses.
WatchedListModel::Columns WatchedListModel::everyColumn(std::span<const db::ColumnInfo> table)
{
    Columns columns;
    for (const db::ColumnInfo &column : table)
        columns.append(&column);
    return columns;
}

WatchedListModel::Columns WatchedListModel::columnsOf(std::initializer_list<Shown> shown)
{
    Columns columns;
    for (const Shown &column : shown)
        columns.append(column.info());
    return columns;
}

// With table columns id, name, price and only price shown, m_columns becomes price, id; m_places
// becomes 1, -1, 0; the roles are UserRole + 1 for id and UserRole + 3 for price. Role numbers
// follow the table, not the columns shown, so they stay the same whatever a list shows.
WatchedListModel::WatchedListModel(std::span<const db::ColumnInfo> table, Columns columns, QObject *parent) :
    QAbstractListModel(parent),
    m_columns(std::move(columns)),
    m_places(qsizetype(table.size()), -1)
{
    const auto isKey = [](const db::ColumnInfo *column) { return column->name == "id"; };
    // The id goes last when it was not asked for, so the places of the shown columns don't shift.
    if (std::none_of(m_columns.cbegin(), m_columns.cend(), isKey)) {
        for (const db::ColumnInfo &column : table) {
            if (isKey(&column))
                m_columns.append(&column);
        }
    }
    for (qsizetype place = 0; place < m_columns.size(); ++place) {
        const db::ColumnInfo *column = m_columns.at(place);
        const auto inTable =
            std::find_if(table.begin(), table.end(), [column](const db::ColumnInfo &each) { return &each == column; });
        Q_ASSERT(inTable != table.end());
        const int index = int(inTable - table.begin());
        m_places[index] = int(place);
        m_roleNames.insert(Qt::UserRole + 1 + index,
                           QByteArray(column->member.data(), qsizetype(column->member.size())));
        if (isKey(column))
            m_idColumn = int(place);
    }
}

// Result column i of the statement must be columns[i], as the values are read by position. Being
// static, it touches no state of the model while it reads.
WatchedListModel::Rows WatchedListModel::roleValues(db::Connection &connection, const db::SqlBuilder &select,
                                                    std::string_view table, const Columns &columns)
{
    Rows rows;
    connection.query(select.sql(), select.arguments(), [&](sqlite3_stmt *statement) {
        const db::cells::StatementCells cells{statement, 0};
        QVariantList values;
        values.reserve(columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i)
            values.append(db::variantAt(cells, int(i), table, *columns.at(i)));
        rows.append(std::move(values));
    });
    return rows;
}

// Defined here because destroying m_watch needs the complete ListWatch.
WatchedListModel::~WatchedListModel() = default;

void WatchedListModel::setWatch(AppDatabase &database, Reads reads)
{
    m_watch = std::make_unique<ListWatch>(database, std::move(reads), *this);
    // The rows are applied on delivery, before updated(); a watch reruns only while listened to.
    connect(m_watch.get(), &db::QueryWatch::updated, this, &WatchedListModel::markLoaded);
    connect(m_watch.get(), &db::QueryWatch::failed, this,
            [] { qCWarning(lcDatabase, "WatchedListModel: the list's query failed; it keeps its last rows"); });
}

int WatchedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WatchedListModel::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    const int column = role - Qt::UserRole - 1;
    // Undoes the role numbering: UserRole + 3 is table column 2, whose place m_places gives.
    // Built-in roles such as Qt::DisplayRole come out negative and, like columns not read, yield
    // an invalid QVariant.
    const int place = column >= 0 && column < m_places.size() ? m_places.at(column) : -1;
    return place >= 0 ? m_rows.at(index.row()).value(place) : QVariant();
}

QHash<int, QByteArray> WatchedListModel::roleNames() const
{
    return m_roleNames;
}

QString WatchedListModel::idOf(const QVariantList &row) const
{
    return row.at(m_idColumn).toString();
}

void WatchedListModel::apply(const Rows &rows)
{
    // Only ids are compared here, so a changed value alone never causes a reset. m_idToRow stays
    // right in that branch, as no row changes position.
    const bool sameRows = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [this](const QVariantList &a, const QVariantList &b) { return idOf(a) == idOf(b); });
    if (sameRows) {
        // Same rows in the same order: only the changed ones are announced, so views keep
        // their place.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i) != m_rows.at(i)) {
                // Stored before the signal, so a view that asks for data() in response gets the
                // new values.
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(int(i)), index(int(i)));
            }
        }
    } else {
        const qsizetype before = m_rows.size();
        beginResetModel();
        m_rows = rows;
        m_idToRow.clear();
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            m_idToRow.insert(idOf(m_rows.at(i)), int(i));
        endResetModel();
        if (before != m_rows.size())
            Q_EMIT countChanged();
    }
}

// In a list a, b, c, d, e with c and x changed, the answer is b, c, d, x. The neighbours are there
// to reveal a move: c read back alone would look in order wherever it now belongs.
QStringList WatchedListModel::idsAround(const QSet<QString> &changed) const
{
    QList<int> rows;
    QStringList outside;
    for (const QString &id : changed) {
        const int row = m_idToRow.value(id, -1);
        if (row < 0) {
            outside.append(id);
            continue;
        }
        for (int near = std::max(0, row - 1); near <= std::min(row + 1, count() - 1); ++near)
            rows.append(near);
    }
    // The set has no order and neighbourhoods overlap: b and c changed give 0, 1, 2 and 1, 2, 3,
    // which must become 0 to 3 for applyRows() to compare by position.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList ids;
    for (const int row : std::as_const(rows))
        ids.append(idOf(m_rows.at(row)));
    return ids + outside;
}

// For asked b, c, d, x with x not in the list, reading b, c, d passes. Reading b, d fails at the
// second row (c left), and b, c, d, x fails because x joined.
bool WatchedListModel::applyRows(const QSet<QString> &changed, const QStringList &asked, const Rows &read)
{
    // `asked` holds the rows of the list first, in list order: read back under the list's
    // condition and order, they must come back as exactly those, in that order.
    if (read.size() > asked.size())
        return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        if (idOf(read.at(i)) != asked.at(i) || !m_idToRow.contains(asked.at(i)))
            return false;
    }
    // Listed ids come first in `asked`, so checking the first one not read is enough: if it is
    // outside the list, so are all after it.
    if (read.size() < asked.size() && m_idToRow.contains(asked.at(read.size())))
        return false;
    for (const QVariantList &row : read) {
        const int at = m_idToRow.value(idOf(row));
        // Neighbours served only the order check; their values are left alone.
        if (changed.contains(idOf(row)) && row != m_rows.at(at)) {
            m_rows[at] = row;
            Q_EMIT dataChanged(index(at), index(at));
        }
    }
    return true;
}

// Announced once, after the first successful read, even when that read is empty; later updates
// change nothing here.
void WatchedListModel::markLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}
