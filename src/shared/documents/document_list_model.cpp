#include "shared/documents/document_list_model.h"

#include "core/db/database.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "shared/documents/document_rows.h"

DocumentListModel::DocumentListModel(QObject *parent) : QAbstractListModel(parent) { }

DocumentListModel::~DocumentListModel() = default;

int DocumentListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DocumentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_kind)
        return {};
    const QVariantMap &row = m_rows.at(index.row());
    switch (role) {
    case DocumentIdRole:
        return row.value(QStringLiteral("id"));
    case NumberRole:
        return row.value(documentrows::memberName(m_kind->tables.number));
    case StatusRole:
        return row.value(documentrows::memberName(m_kind->tables.status));
    case RowRole:
        return row;
    default:
        return {};
    }
}

QHash<int, QByteArray> DocumentListModel::roleNames() const
{
    return {{DocumentIdRole, "documentId"}, {NumberRole, "number"}, {StatusRole, "status"}, {RowRole, "row"}};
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
    auto made = AppScope::instance().appDatabase().watch(
        {QString::fromLatin1(m_kind->tables.header.data(), qsizetype(m_kind->tables.header.size()))},
        [kind = m_kind, status = m_status, search = m_search, limit = m_limit](db::Connection &connection) {
            return documentrows::headers(connection, *kind, status, search, limit);
        });
    auto *watch = made.get();
    connect(watch, &db::QueryWatch::updated, this,
            [this, watch] { show(watch->value().rows, watch->value().complete); });
    connect(watch, &db::QueryWatch::failed, this, [this] { fail(tr("The list could not be read")); });
    m_watch = std::move(made);
}

void DocumentListModel::show(QList<QVariantMap> rows, bool complete)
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

void DocumentListModel::fail(const QString &text)
{
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
    m_errorText = text;
    Q_EMIT errorTextChanged();
}
