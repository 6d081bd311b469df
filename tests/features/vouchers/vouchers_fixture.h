/*
 * Puts a device and its tenant into one process: the tenant's API answers through the HTTP
 * fixture's server from a store of its own, and the device side is the app scope with its
 * database, sync queue and voucher repository. The constructor signs in and seeds the accounts,
 * with serverIds tying a local account to the tenant's copy. A test then creates vouchers through
 * the repository, reads local balances, pushes the queue and compares the outcome with the
 * tenant's. The helpers wait for their tasks to end, so a test can read the effects straight after
 * a call.
 */
#pragma once

#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_queue_dao.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/vouchers_module.h"
#include "support/task_outcome.h"
#include "support/wait_for_task.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

#include <QTest>

// Ids as the device makes them (the push resolves only those).
inline QString localId(const char *suffix)
{
    // Zeros fill the suffix on the left up to 12 characters: "cash" ends the id as 00000000cash. A
    // longer suffix is not cut.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(QLatin1StringView(suffix), 12, QLatin1Char('0'));
}

// A device signed in to a tenant served by TenantApi over its own store, online, with a
// chart both sides hold: Main Cash "1111" (balance 30), Bank "1121" (balance 0), Receivable
// "1140" (debit nature), Sales "4100" (credit nature), Rent "5100" (debit nature), each with
// the server id of the tenant's copy; and Unsent "5200", never pushed. Contacts: Amal (server
// id 12, an integer) and Badr (server id "C-12", not one).
struct VouchersFixture
{
    static inline const QString cash = localId("cash");
    static inline const QString bank = localId("bank");
    static inline const QString receivable = localId("recv");
    static inline const QString sales = localId("sales");
    static inline const QString rent = localId("rent");
    static inline const QString unsent = localId("unsent");
    static inline const QString amal = localId("amal");
    static inline const QString badr = localId("badr");

    // Members are initialized in this order, and the later ones are built from the earlier: api
    // from store, scope from http, then db, queue and vouchers from scope. Keep it when adding
    // one.
    HttpFixture http;
    TenantStore store;
    TenantApi api{store, DemoShop::account(QStringLiteral("ledger@ledrova.test"), QStringLiteral("secret"))};
    AppScope &scope = http.scope();
    AppDatabase &db = scope.appDatabase();
    SyncQueueDao &queue = scope.syncQueueDao();
    VoucherRepository &vouchers = scope.module<VouchersModule>().repository();
    QHash<QString, qint64> serverIds; // by local account id

    VouchersFixture()
    {
        // Asks the test clock at each call, so a test that moves the clock moves the tenant's time
        // too.
        store.setClock([this] { return http.test->clock().now(); });
        api.serve(http.server);
        http.signIn(store.issueToken());
        addAccount(cash, "1111", "Main Cash", "debit", 30);
        addAccount(bank, "1121", "Bank", "debit", 0);
        addAccount(receivable, "1140", "Receivable", "debit", 0);
        addAccount(sales, "4100", "Sales", "credit", 0);
        addAccount(rent, "5100", "Rent", "debit", 0);
        addAccount(unsent, "5200", "Unsent", "debit", 0, false);
        addContact(amal, "Amal", QStringLiteral("12"));
        addContact(badr, "Badr", QStringLiteral("C-12"));
    }

    void addAccount(const QString &id, const char *code, const char *name, const char *nature, double balance,
                    bool onServer = true)
    {
        // Stays empty for an account kept off the server, whose local row then has no server id.
        std::optional<QString> serverId;
        if (onServer) {
            // The tenant's copy goes in first, because the local row needs the id it is given.
            const qint64 stored =
                store.insert(QStringLiteral("accounts"),
                             {{"code", code}, {"name", name}, {"nature", nature}, {"current_balance", balance}});
            serverIds.insert(id, stored);
            serverId = QString::number(stored);
        }
        waitForTask(db.run([=](db::Connection &c) {
            AccountsCompanion row = AccountsCompanion::insert({.id = id,
                                                               .code = QLatin1StringView(code),
                                                               .name = QLatin1StringView(name),
                                                               .type = QStringLiteral("asset"),
                                                               .nature = QLatin1StringView(nature)});
            row.serverId = serverId;
            // The same opening balance as the tenant's copy, so both sides start equal: 30 each
            // for Main Cash.
            row.currentBalance = balance;
            c.into(AccountsTable::instance()).insert(row);
        }));
    }

    void addContact(const QString &id, const char *name, const QString &serverId)
    {
        // Written to the device only; the tenant's store gets no copy here.
        waitForTask(db.run([=](db::Connection &c) {
            ContactsCompanion row = ContactsCompanion::insert({.id = id, .name = QLatin1StringView(name)});
            row.serverId = serverId;
            c.into(ContactsTable::instance()).insert(row);
        }));
    }

    void goOffline() { http.test->connectivity().report({ConnectionKind::none}); }
    void goOnline() { http.test->connectivity().report({ConnectionKind::wifi}); }

    static VoucherItemInput line(const QString &account, double debit, double credit)
    {
        return {.accountId = account, .accountName = QStringLiteral("line"), .debit = debit, .credit = credit};
    }

    QString create(const QString &type, const QList<VoucherItemInput> &items,
                   std::optional<QString> contactId = std::nullopt)
    {
        // The voucher's date is fixed, in local time, so it does not depend on the test clock.
        return waitForTask(vouchers.create(QStringLiteral("Test"), items, type,
                                           QDateTime(QDate(2026, 3, 5), QTime(10, 0)), std::move(contactId)));
    }

    Voucher voucher(const QString &id) { return waitForTask(vouchers.getById(id)).value(); }
    qsizetype voucherCount() { return waitForTask(db.select(VouchersTable::instance()).get()).size(); }

    double balance(const QString &accountId)
    {
        const AccountsTable &accounts = AccountsTable::instance();
        return waitForTask(db.select(accounts).where(accounts.id.equals(accountId)).getSingle()).currentBalance;
    }
    QList<double> balances()
    {
        // The order is fixed and Unsent is left out: a new fixture gives 30, 0, 0, 0, 0.
        return {balance(cash), balance(bank), balance(receivable), balance(sales), balance(rent)};
    }
    // The tenant's balance of a local account's copy.
    double serverBalance(const QString &accountId)
    {
        // Only for accounts the tenant holds: Unsent has no entry in serverIds, so its lookup
        // would use id 0.
        return store.find(QStringLiteral("accounts"), serverIds.value(accountId))->value("current_balance", 0.0);
    }

    // The queue's rows, oldest first.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(queue.getAll());
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        return rows;
    }
    qsizetype unsettled()
    {
        // Any status but completed counts, so a row that failed is unsettled as well as one still
        // waiting.
        const QList<SyncQueueData> rows = queued();
        return std::count_if(rows.begin(), rows.end(),
                             [](const SyncQueueData &row) { return row.status != SyncQueueDao::completed; });
    }
    // Pushes until nothing waits (a change waits one run for its voucher's creation).
    void pushAll()
    {
        // At most four runs, so a row that never completes ends the loop instead of hanging the
        // test; check unsettled() where that matters. A creation with one change behind it takes
        // two runs, and the third check finds nothing left.
        for (int run = 0; run < 4 && unsettled() > 0; ++run)
            waitForTask(scope.syncEngine().pushPending());
    }
    int requestsTo(const QString &path) { return int(http.server.requestsTo(path).size()); }
};

// JSON compared as text: QCOMPARE cannot take JSON values.
inline QString jsonText(const nlohmann::ordered_json &value)
{
    // An ordered_json keeps its keys in order of insertion, so the same keys in another order give
    // a different text, and so do 1 and 1.0.
    return QString::fromStdString(value.dump());
}
