#pragma once

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/sync_queue_dao.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/data/account_statement_repository.h"
#include "support/wait_for_task.h"

#include <algorithm>

// Ids as the device makes them (the push resolves only those).
inline QString localId(const char *suffix)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(QLatin1StringView(suffix), 12, QLatin1Char('0'));
}

// A chart on a container that talks to a fake tenant. Pushed (with server ids): the heading
// "Assets" a1 (11) and "Main Cash" a2 (12, main_cash) below it. Never pushed: "Bank" a3 below
// a1, the heading roots "Revenue" r1, "Liabilities" l1 and "Equity" q1, and the system
// account s1 "VAT" (liability, below l1). Inactive: "Old Bank" x1, once below a1, holding
// the role bank.
struct AccountsFixture
{
    HttpFixture http;
    AppDatabase &db = http.scope().appDatabase();
    SyncQueueDao &queue = http.scope().syncQueueDao();
    AccountRepository accounts{db, queue, http.scope().sharedClock()};
    AccountStatementRepository statements{db, [this] { return http.scope().tenantHttp(); }};

    struct Seed
    {
        const char *id;
        const char *code;
        const char *name;
        const char *type;
        const char *parent = nullptr;
        const char *serverId = nullptr;
        bool isParent = false;
        const char *role = nullptr;
        bool active = true;
        bool isSystem = false;
    };

    AccountsFixture()
    {
        addAccounts({
            {.id = "a1", .code = "1", .name = "Assets", .type = "asset", .serverId = "11", .isParent = true},
            {.id = "a2",
             .code = "11",
             .name = "Main Cash",
             .type = "asset",
             .parent = "a1",
             .serverId = "12",
             .role = "main_cash"},
            {.id = "a3", .code = "12", .name = "Bank", .type = "asset", .parent = "a1"},
            {.id = "r1", .code = "4", .name = "Revenue", .type = "revenue", .isParent = true},
            {.id = "l1", .code = "2", .name = "Liabilities", .type = "liability", .isParent = true},
            {.id = "q1", .code = "3", .name = "Equity", .type = "equity", .isParent = true},
            {.id = "s1", .code = "21", .name = "VAT", .type = "liability", .parent = "l1", .isSystem = true},
            {.id = "x1",
             .code = "13",
             .name = "Old Bank",
             .type = "asset",
             .parent = "a1",
             .role = "bank",
             .active = false},
        });
    }

    void addAccounts(const QList<Seed> &seeds)
    {
        waitForTask(db.transaction([seeds](db::Connection &c) {
            for (const Seed &seed : seeds) {
                AccountsCompanion row = AccountsCompanion::insert({.id = localId(seed.id),
                                                                   .code = QLatin1StringView(seed.code),
                                                                   .name = QLatin1StringView(seed.name),
                                                                   .type = QLatin1StringView(seed.type),
                                                                   .nature = QStringLiteral("debit")});
                if (seed.parent)
                    row.parentId = localId(seed.parent);
                if (seed.serverId)
                    row.serverId = QLatin1StringView(seed.serverId);
                if (seed.role)
                    row.defaultFor = QLatin1StringView(seed.role);
                row.isParent = seed.isParent;
                row.active = seed.active;
                row.isSystem = seed.isSystem;
                c.into(AccountsTable::instance()).insert(row);
            }
        }));
    }

    // The queue's rows, oldest first.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(queue.getAll());
        std::reverse(rows.begin(), rows.end());
        return rows;
    }

    std::optional<Account> account(const QString &id) { return waitForTask(accounts.getById(id)); }

    QStringList names(const AccountRepository::Select &select)
    {
        QStringList out;
        for (const Account &row : waitForTask(select.get()))
            out << row.name;
        return out;
    }
};

// JSON written with single quotes, so the expectations read plainly.
inline QString quotedJson(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}
