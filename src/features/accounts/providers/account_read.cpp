/*
 * Keeps the account id and, when it changes, announces it before reloading.
 */
#include "features/accounts/providers/account_read.h"

void AccountRead::setAccountId(const QString &accountId)
{
    if (accountId == m_accountId)
        return;
    m_accountId = accountId;
    Q_EMIT accountIdChanged();
    reload();
}
