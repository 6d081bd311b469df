#pragma once

#include "core/db/app_database.h"

// Stores an account as the benchmarks seed the chart: named "Account <code>", of debit
// nature, under `parentId` when one is given.
inline void insertBenchAccount(db::Connection &c, const QString &id, const QString &code, const QString &type,
                               const QString &parentId = {}, bool heading = false)
{
    AccountsCompanion row = AccountsCompanion::insert(
        {.id = id, .code = code, .name = QStringLiteral("Account ") + code, .type = type, .nature = "debit"});
    if (!parentId.isEmpty())
        row.parentId = parentId;
    row.isParent = heading;
    c.into(AccountsTable::instance()).insert(row);
}
