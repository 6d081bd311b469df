/*
 * Opens a test scope, takes it offline, fills in the accounts when there are none, and gives tests
 * short ways to write documents and to read the books. Shift steps go through the repository,
 * while orders and returns are inserted straight into their tables, so they make no voucher and no
 * queue row of their own. Every helper blocks until its task is done, so a test can write a
 * document and read its effect on the next line. Fixtures opened one after another on the same
 * folder see the same data.
 */
#pragma once

#include "core/db/app_database.h"
#include "core/utils/ids.h"
#include "features/shift/data/shift_repository.h"
#include "features/shift/shift_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

// A shop's chart for the till: the main cash (its sales' account), the bank, the owner's
// capital, an expense and the over-and-short account, each known to the server; no
// connection, so every voucher waits in the queue.
class ShiftFixture
{
public:
    // These ids serve as account codes too, and tests pass them to moveCash and movedOn.
    static inline const QString cash = QStringLiteral("cash");
    static inline const QString bank = QStringLiteral("bank");
    static inline const QString capital = QStringLiteral("capital");
    static inline const QString expense = QStringLiteral("expense");
    static inline const QString overShort = QStringLiteral("over-short");

    // A folder given here lets a later fixture, even in another process, find what this one
    // stored.
    explicit ShiftFixture(QString folder = {})
    {
        TestScopeOptions options;
        options.folder = std::move(folder);
        test = std::make_unique<TestScope>(options);
        // Reported before any voucher exists, so none can leave the queue and tests may compare
        // the number of queue rows with the number of vouchers.
        test->connectivity().report({ConnectionKind::none});
        waitForTask(db().transaction([](db::Connection &c) {
            // On a folder used before, the accounts are already stored; inserting the same ids
            // again would fail.
            if (!c.rawSelect(QStringLiteral("SELECT 1 FROM accounts"), {}).isEmpty())
                return;
            const auto account = [&c](const QString &id, const char *serverId, const char *name, const char *type,
                                      std::optional<QString> role) {
                AccountsCompanion row = AccountsCompanion::insert({.id = id,
                                                                   .code = id,
                                                                   .name = QLatin1StringView(name),
                                                                   .type = QLatin1StringView(type),
                                                                   .nature = QStringLiteral("debit")});
                row.serverId = QLatin1StringView(serverId);
                // The expense and the over-and-short account have no role, so they are not the
                // default account for anything.
                row.defaultFor = std::move(role);
                c.into(AccountsTable::instance()).insert(row);
            };
            account(cash, "3", "Main Cash", "asset", QStringLiteral("main_cash"));
            account(bank, "4", "Bank", "asset", QStringLiteral("bank"));
            account(capital, "5", "Owner's Capital", "equity", QStringLiteral("capital"));
            account(expense, "6", "Shop Expenses", "expense", std::nullopt);
            account(overShort, "7", "Cash Over and Short", "expense", std::nullopt);
        }));
    }

    AppScope &scope() { return test->scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    ShiftRepository &shifts() { return scope().module<ShiftModule>().repository(); }

    // A document as the device's writers store it (no server id yet) or as a pull stores
    // another device's (`pulled`).
    // A refund's amount holds its tax, as the refunds' writers store it.
    QString order(double amount, const char *method, bool refund = false, bool pulled = false, double tax = 0)
    {
        const QString id = newId();
        // Everything is captured by value, the id included, so the task depends on no local
        // variable of this call.
        waitForTask(db().transaction([=](db::Connection &c) {
            OrdersCompanion row = OrdersCompanion::insert({.id = id, .orderAmount = amount});
            row.paymentMethod = QLatin1StringView(method);
            row.orderStatus = QStringLiteral("completed");
            row.totalTax = tax;
            // A refund is an order whose customer starts with "refund:". The sign is the caller's
            // part: a refund of 5 is passed as -5, and its tax is negative too.
            if (refund)
                row.customerId = QStringLiteral("refund:") + newId();
            // The server id is the only thing that sets a pulled order apart from one made on this
            // device.
            if (pulled)
                row.serverId = QStringLiteral("900");
            c.into(db().orders()).insert(row);
        }));
        return id;
    }
    QString salesReturn(double total, const char *method, const char *status)
    {
        const QString id = newId();
        waitForTask(db().transaction([=](db::Connection &c) {
            SalesReturnsCompanion row;
            row.id = id;
            // The number is cut from the random id, so several returns in one test get different
            // numbers.
            row.returnNumber = QStringLiteral("SR-2026-") + id.left(5);
            row.returnDate = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
            row.status = QLatin1StringView(status);
            row.totalAmount = total;
            row.refundMethod = QLatin1StringView(method);
            c.into(db().salesReturns()).insert(row);
        }));
        return id;
    }

    // Debits less credits of the account's voucher lines, in cents.
    Money movedOn(const QString &account)
    {
        // Summed in whole cents, so many small amounts add up exactly. An account without lines
        // gives 0 through COALESCE, and more credits than debits give a negative amount: a cash
        // out of 10 moves the cash by -10.
        return waitForTask(db().run([account](db::Connection &c) {
            return Money::fromCents(
                c.rawSelect(
                     QStringLiteral("SELECT COALESCE(SUM(%1 - %2), 0) AS moved FROM voucher_items "
                                    "WHERE account_id = ?")
                         .arg(money::sqlCents(QStringLiteral("debit")), money::sqlCents(QStringLiteral("credit"))),
                     db::sqlValues(account))
                    .constFirst()
                    .read<qint64>(QStringLiteral("moved")));
        }));
    }
    // Takes what follows FROM, either a table alone or with a condition, such as "vouchers WHERE
    // type = 'JV'".
    qint64 count(const QString &sql)
    {
        return waitForTask(db().run([sql](db::Connection &c) {
            return c.rawSelect(QStringLiteral("SELECT COUNT(*) AS n FROM ") + sql, {})
                .constFirst()
                .read<qint64>(QStringLiteral("n"));
        }));
    }

    // All accessors go through this scope, so in the constructor it has to be made before the
    // first use of `db()`.
    std::unique_ptr<TestScope> test;
};
