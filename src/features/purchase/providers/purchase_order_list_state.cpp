/*
 * Stores the list's search text and status filter; each setter signals only when its value really
 * changes.
 */
#include "features/purchase/providers/purchase_order_list_state.h"

void PurchaseOrderListState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
}

void PurchaseOrderListState::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}
