/*
 * Lists the document headers of one kind in pages, narrowed by a status and a search. A change to
 * any of the three makes query() build new read functions and hand them to PagedListModel. The
 * store overrides keep the rows in m_rows as the base inserts, moves, replaces and removes them,
 * and data() answers the roles from there by column name.
 */
#include "shared/documents/document_list_model.h"

#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"

// Carries the header rows beside the ids of the base type. The store overrides cast to it, which
// holds because both functions in query() that give rows build them through counted.
struct DocumentListModel::HeaderRows final : Rows
{
    documentrows::Rows headers;
};

// The database is handed over as a function because m_scope is constructed after the base and
// cannot be used yet. The counter is shared and atomic so that read functions can add to it
// without holding the model.
DocumentListModel::DocumentListModel(QObject *parent, AppScope *scope) :
    PagedListModel([this]() -> AppDatabase & { return m_scope->appDatabase(); }, pageSize, parent),
    m_scope(this, scope),
    m_rowsRead(std::make_shared<std::atomic<qint64>>(0))
{
}

DocumentListModel::~DocumentListModel() = default;

QVariant DocumentListModel::valueOf(const documentrows::Row &row, const QString &member) const
{
    return row.value(m_rows.column(member));
}

QVariant DocumentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_kind)
        return {};
    const documentrows::Row &row = m_rows.values.at(index.row());
    switch (role) {
    case DocumentIdRole:
        return valueOf(row, QStringLiteral("id"));
    case NumberRole:
        return valueOf(row, documentrows::memberName(m_kind->tables.number));
    case StatusRole:
        return valueOf(row, documentrows::memberName(m_kind->tables.status));
    case RowRole:
        return m_rows.map(row);
    case RefusalRole:
        return documentrows::refusalOf(m_rows.map(row));
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentListModel::roleNames() const
{
    return {{DocumentIdRole, "documentId"},
            {NumberRole, "number"},
            {StatusRole, "status"},
            {RowRole, "row"},
            {RefusalRole, "refusal"}};
}

void DocumentListModel::setKindName(const QString &name)
{
    if (name == m_kindName)
        return;
    m_kindName = name;
    m_kind = m_scope->documents().find(name);
    Q_EMIT kindChanged();
    query();
}

void DocumentListModel::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    query();
}

void DocumentListModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    query();
}

void DocumentListModel::query()
{
    if (!m_kind)
        return;
    // Adds up the rows read over the model's life: a page of 20 followed by a second read of 3 of
    // them leaves 23.
    const auto counted = [read = m_rowsRead](documentrows::Keyed keyed) {
        *read += keyed.ids.size();
        auto rows = std::make_shared<HeaderRows>();
        rows->ids = std::move(keyed.ids);
        rows->headers = std::move(keyed.rows);
        return RowsPtr(std::move(rows));
    };
    Reads reads;
    reads.table = QString::fromLatin1(m_kind->tables.header.data(), qsizetype(m_kind->tables.header.size()));
    reads.tables = {reads.table};
    // Kind, status and search are copied in, so a read keeps the filter it was made with. A setter
    // therefore has to call query() again for its new value to count.
    reads.page = [kind = m_kind, status = m_status, search = m_search,
                  counted](db::Connection &connection, const std::optional<db::SqlValues> &from, qint64 limit) {
        return counted(documentrows::headers(connection, *kind, status, search, from, limit));
    };
    reads.some = [kind = m_kind, status = m_status, search = m_search, counted](db::Connection &connection,
                                                                                const QStringList &ids) {
        return counted(documentrows::some(connection, *kind, status, search, ids));
    };
    reads.before = [kind = m_kind](db::Connection &connection, const QString &a, const QString &b) {
        return documentrows::before(connection, *kind, a, b);
    };
    setReads(std::move(reads));
}

void DocumentListModel::insertStored(int at, const Rows &rows, int from, int count)
{
    const documentrows::Rows &read = static_cast<const HeaderRows &>(rows).headers;
    // Column names are taken once, from the first rows stored after a clear, and valueOf() finds
    // its column through them. Later batches must have the same columns in the same order.
    if (m_rows.members.isEmpty())
        m_rows.members = read.members;
    for (int i = 0; i < count; ++i)
        m_rows.values.insert(at + i, read.values.at(from + i));
}

void DocumentListModel::removeStored(int at, int count)
{
    m_rows.values.remove(at, count);
}

void DocumentListModel::moveStored(int from, int to)
{
    m_rows.values.move(from, to);
}

bool DocumentListModel::replaceStored(int at, const Rows &rows, int from)
{
    const documentrows::Row &row = static_cast<const HeaderRows &>(rows).headers.values.at(from);
    // An equal row is left alone and reported as false, so the caller can tell that nothing
    // changed.
    if (row == m_rows.values.at(at))
        return false;
    m_rows.values[at] = row;
    return true;
}

db::SqlValues DocumentListModel::keyAt(int row) const
{
    return m_rows.key(m_rows.values.at(row));
}

void DocumentListModel::clearStored()
{
    // Drops the column names with the rows. If they stayed, the rows of a newly set kind would be
    // read by the columns of the old one.
    m_rows = {};
}

QString DocumentListModel::failureText(const std::exception &) const
{
    return tr("The list could not be read");
}
