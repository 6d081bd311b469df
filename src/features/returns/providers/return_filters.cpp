/*
 * Holds the two lists' chosen statuses apart; setting the value already held sends no signal, so
 * bound screens don't refresh for nothing.
 */
#include "features/returns/providers/return_filters.h"

void ReturnFilters::setSalesStatus(const QString &status)
{
    if (status == m_salesStatus)
        return;
    m_salesStatus = status;
    Q_EMIT salesStatusChanged();
}

void ReturnFilters::setPurchaseStatus(const QString &status)
{
    if (status == m_purchaseStatus)
        return;
    m_purchaseStatus = status;
    Q_EMIT purchaseStatusChanged();
}
