/*
 * Grows or shrinks a list of row numbers at its end and tells attached views which rows come or
 * go.
 */
#include "features/vouchers/providers/position_list_model.h"

void PositionListModel::setCount(int count)
{
    if (count > m_count) {
        // Row bounds are inclusive: going from 2 to 4 inserts rows 2 to 3.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else if (count < m_count) {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
}

QVariant PositionListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return index.row();
}
