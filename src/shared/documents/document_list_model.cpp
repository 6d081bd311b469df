#include "shared/documents/document_list_model.h"

#include "core/db/database.h"
#include "core/db/query_watch.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "shared/documents/document_rows.h"

#include <algorithm>

// The list's watch: the loaded rows read again, or the rows a write reported alone.
class DocumentListModel::Watch final : public db::QueryWatch
{
public:
    // Above this many rows reported at once, the loaded rows are read again instead.
    static constexpr qsizetype maxRowsReadAlone = 100;

    Watch(AppDatabase &database, DocumentListModel &model) :
        QueryWatch(database, {headerTable(*model.m_kind)}),
        m_model(model),
        m_kind(model.m_kind),
        m_status(model.m_status),
        m_search(model.m_search),
        m_limit(model.m_limit)
    {
    }

    // The first read.
    void start() { refresh(); }

protected:
    void runQuery() override
    {
        auto page = std::make_shared<documentrows::Page>();
        post(
            [kind = m_kind, status = m_status, search = m_search, limit = m_limit, page](db::Connection &connection) {
                *page = documentrows::headers(connection, *kind, status, search, limit);
            },
            [this, page](std::exception_ptr error) {
                if (error) {
                    m_model.fail(DocumentListModel::tr("The list could not be read"));
                } else {
                    m_model.m_rowsRead += page->rows.values.size();
                    m_model.show(std::move(page->rows), page->complete);
                }
                finish(error);
            });
    }
    bool followsRows(const QString &table) const override { return table == headerTable(*m_kind); }
    void runRowQuery(const QSet<QString> &ids) override
    {
        if (ids.size() > maxRowsReadAlone) {
            runQuery();
            return;
        }
        auto found = std::make_shared<documentrows::Rows>();
        post(
            [kind = m_kind, status = m_status, search = m_search, asked = QStringList(ids.cbegin(), ids.cend()), found](
                db::Connection &connection) { *found = documentrows::some(connection, *kind, status, search, asked); },
            [this, ids, found](std::exception_ptr error) {
                if (!error) {
                    m_model.m_rowsRead += found->values.size();
                    if (!m_model.showRows(ids, *found))
                        runAgainInFull();
                }
                finish(error);
            });
    }

private:
    static QString headerTable(const DocumentKind &kind)
    {
        return QString::fromLatin1(kind.tables.header.data(), qsizetype(kind.tables.header.size()));
    }

    DocumentListModel &m_model;
    const std::shared_ptr<const DocumentKind> m_kind;
    const QString m_status;
    const QString m_search;
    const int m_limit;
};

DocumentListModel::DocumentListModel(QObject *parent) : QAbstractListModel(parent) { }

DocumentListModel::~DocumentListModel() = default;

int DocumentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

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
    m_kind = AppScope::instance().documents().find(name);
    Q_EMIT kindChanged();
    m_limit = pageSize;
    watch();
}

void DocumentListModel::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    m_limit = pageSize;
    watch();
}

void DocumentListModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    m_limit = pageSize;
    watch();
}

void DocumentListModel::loadMore()
{
    if (m_complete || !m_watch)
        return;
    m_limit += pageSize;
    watch();
}

void DocumentListModel::reload()
{
    watch();
}

void DocumentListModel::watch()
{
    m_watch.reset();
    if (!m_kind)
        return;
    m_watch = std::make_unique<Watch>(AppScope::instance().appDatabase(), *this);
    // The watch runs while listened to; each run is applied on delivery.
    connect(m_watch.get(), &db::QueryWatch::updated, this, [] {});
    m_watch->start();
}

void DocumentListModel::show(documentrows::Rows rows, bool complete)
{
    const int before = count();
    beginResetModel();
    m_rows = std::move(rows);
    m_complete = complete;
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    if (!m_errorText.isEmpty()) {
        m_errorText.clear();
        Q_EMIT errorTextChanged();
    }
}

bool DocumentListModel::showRows(const QSet<QString> &ids, const documentrows::Rows &found)
{
    // The same columns in the same order, or the rows cannot be compared: read them all.
    if (!found.values.isEmpty() && found.members != m_rows.members)
        return false;
    const QString idMember = QStringLiteral("id");
    const QString orderMember =
        m_kind->tables.newest == "rowid" ? QString() : documentrows::memberName(m_kind->tables.newest);
    QHash<QString, const documentrows::Row *> byId;
    for (const documentrows::Row &row : found.values)
        byId.insert(valueOf(row, idMember).toString(), &row);
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < m_rows.values.size(); ++i) {
        const QString id = valueOf(m_rows.values.at(i), idMember).toString();
        if (ids.contains(id))
            place.insert(id, i);
    }
    // A row new to the loaded ones, or one whose place in the order changed: read them all.
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        const auto shown = place.constFind(it.key());
        if (shown == place.cend())
            return false;
        if (!orderMember.isEmpty() && valueOf(m_rows.values.at(*shown), orderMember) != valueOf(**it, orderMember))
            return false;
    }
    QList<qsizetype> gone;
    for (auto it = place.cbegin(); it != place.cend(); ++it) {
        const documentrows::Row *row = byId.value(it.key());
        if (!row) {
            gone.append(it.value());
        } else if (*row != m_rows.values.at(it.value())) {
            m_rows.values[it.value()] = *row;
            const QModelIndex changed = index(int(it.value()));
            Q_EMIT dataChanged(changed, changed);
        }
    }
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const qsizetype at : std::as_const(gone)) {
        beginRemoveRows({}, int(at), int(at));
        m_rows.values.removeAt(at);
        endRemoveRows();
    }
    if (!gone.isEmpty())
        Q_EMIT countChanged();
    return true;
}

void DocumentListModel::fail(const QString &text)
{
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    m_errorText = text;
    Q_EMIT errorTextChanged();
}
