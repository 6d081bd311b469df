/*
 * Filters source rows by a case-insensitive substring test, keeping the lower-cased search text
 * and the name role's number ready so that a row test only reads and compares. The count is never
 * stored: the proxy's own row signals are forwarded as countChanged, and readers ask rowCount()
 * again.
 */
#include "features/stock_take/providers/name_filter_model.h"

NameFilterModel::NameFilterModel(QByteArray nameRole, QObject *parent) :
    QSortFilterProxyModel(parent),
    m_nameRole(std::move(nameRole))
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &NameFilterModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &NameFilterModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &NameFilterModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &NameFilterModel::countChanged);
}

void NameFilterModel::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    m_lowered = search.toLower();
    invalidateRowsFilter();
    Q_EMIT searchChanged();
    Q_EMIT countChanged();
}

int NameFilterModel::roleOf(const QByteArray &name) const
{
    const QAbstractItemModel *source = sourceModel();
    return source ? source->roleNames().key(name, -1) : -1;
}

void NameFilterModel::setSourceModel(QAbstractItemModel *source)
{
    // Looked up before the base call, because that call resets the model and whoever hears the
    // reset may have rows filtered at once, which needs the new source's role number.
    m_nameRoleId = source ? source->roleNames().key(m_nameRole, -1) : -1;
    QSortFilterProxyModel::setSourceModel(source);
}

bool NameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_lowered.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(m_nameRoleId).toString().toLower().contains(m_lowered);
}
