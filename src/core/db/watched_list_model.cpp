#include "core/db/watched_list_model.h"

WatchedListModel::WatchedListModel(std::span<const db::ColumnInfo> columns, QObject *parent) :
    QAbstractListModel(parent)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_roleNames.insert(Qt::UserRole + 1 + int(i),
                           QByteArray(columns[i].member.data(), qsizetype(columns[i].member.size())));
        if (columns[i].name == "id")
            m_idColumn = int(i);
    }
}

void WatchedListModel::setWatch(std::unique_ptr<db::Watch<Rows>> watch)
{
    m_watch = std::move(watch);
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] { apply(m_watch->value()); });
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
    const QVariantList &row = m_rows.at(index.row());
    return column >= 0 && column < row.size() ? row.at(column) : QVariant();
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
    const bool sameRows = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
                      [this](const QVariantList &a, const QVariantList &b) { return idOf(a) == idOf(b); });
    if (sameRows) {
        // Same rows in the same order: only the changed ones are announced, so views keep
        // their place.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i) != m_rows.at(i)) {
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
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT loadedChanged();
    }
}
