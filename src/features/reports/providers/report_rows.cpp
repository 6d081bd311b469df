/*
 * Serves cells without storing them: reset() swaps in a row count and a cell function, and data()
 * and rowAt() call that function with the row and the role's place in the constructor's list.
 */
#include "features/reports/providers/report_rows.h"

ReportRows::ReportRows(QList<QByteArray> roles, QObject *parent) : QAbstractListModel(parent)
{
    for (qsizetype index = 0; index < roles.size(); ++index)
        m_roles.insert(Qt::UserRole + int(index), roles.at(index));
}

void ReportRows::reset(int count, Cell cell)
{
    beginResetModel();
    m_count = count;
    m_cell = std::move(cell);
    endResetModel();
}

int ReportRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant ReportRows::data(const QModelIndex &index, int role) const
{
    // This check also guards m_cell, which is empty until the first reset() and would throw if
    // called.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !m_roles.contains(role))
        return {};
    return m_cell(index.row(), role - Qt::UserRole);
}

QHash<int, QByteArray> ReportRows::roleNames() const
{
    return m_roles;
}

QVariantMap ReportRows::rowAt(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= m_count)
        return values;
    for (auto role = m_roles.cbegin(); role != m_roles.cend(); ++role)
        values.insert(QString::fromUtf8(role.value()), m_cell(row, role.key() - Qt::UserRole));
    return values;
}
