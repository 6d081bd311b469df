/*
 * Keeps the status filter and signals only when its value really changes.
 */
#include "features/stock_take/providers/stock_take_list_state.h"

void StockTakeListState::setStatusFilter(const QString &status)
{
    if (status == m_statusFilter)
        return;
    m_statusFilter = status;
    Q_EMIT statusFilterChanged();
}
