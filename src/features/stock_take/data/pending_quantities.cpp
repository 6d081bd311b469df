/*
 * Holds typed quantities as a list with one entry per product, found by scanning from the front;
 * typing the stored quantity again takes the entry out, so only real differences remain.
 */
#include "features/stock_take/data/pending_quantities.h"

void PendingQuantities::set(const QString &productId, double quantity, double storedQuantity)
{
    const qsizetype at = indexOf(productId);
    if (quantity == storedQuantity) {
        if (at >= 0)
            m_entries.removeAt(at);
    } else if (at >= 0) {
        m_entries[at].second = quantity;
    } else {
        m_entries.append({productId, quantity});
    }
}

qsizetype PendingQuantities::indexOf(const QString &productId) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first == productId)
            return i;
    }
    return -1;
}
