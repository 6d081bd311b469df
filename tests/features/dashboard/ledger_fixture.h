#pragma once

#include "core/db/database.h"
#include "features/reports/data/ledger_reports.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDateTime>

// A small chart with a ledger of March 2026 (local days), written straight into the tables
// (an account's opening balance is also its current balance, as on a new account):
//   1100 Cash (asset), 120 Bank (asset, no line, opening 120), 130 Dust (opening 0.0005),
//   131 Crumb (opening 0.002), 140 Overdrawn (debit nature, no line, opening -50),
//   2100 Payables (liability), 3100 Capital (equity), 4100 Sales ("Revenue"/"Credit" as the
//   server writes them), 5100 Rent ("EXPENSE"); 1 Assets (parent) and 150 Closed (inactive)
//   carry lines of their own and never count.
//   V1 03-01 09:00 Cash 1000 / Capital;  V2 03-05 10:00 Cash 500 / Sales;  V3 03-10 00:00 Rent 200 / Cash;
//   V4 03-10 18:00 Cash 50 / Sales (late on a last day);  V5 draft 03-06 Cash 999 / Sales;
//   V6 reversed 03-07 Rent 30 / Payables with its approved mirror V7 03-08;
//   V8 03-02 parent 10 / inactive.
struct LedgerFixture
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();

    static QDateTime march(int day, int hour = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, 0)); }

    void sql(const QString &text, const db::SqlValues &arguments)
    {
        waitForTask(db.run([text, arguments](db::Connection &c) { c.execute(text, arguments); }));
    }

    void account(const QString &code, const QString &type, const QString &nature, double balance = 0,
                 bool active = true, bool parent = false, const QString &nameAr = QString())
    {
        sql(QStringLiteral("INSERT INTO accounts (id, code, name, name_ar, type, nature, is_parent, current_balance, "
                           "opening_balance, active, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {code, code, QStringLiteral("Account ") + code, nameAr.isEmpty() ? db::SqlValue() : db::SqlValue(nameAr),
             type, nature, qint64(parent), balance, balance, qint64(active)});
    }

    // A voucher of one debit line and one credit line of `amount`.
    void voucher(const QString &id, const QString &status, const QDateTime &date, const QString &debitCode,
                 const QString &creditCode, double amount)
    {
        sql(QStringLiteral("INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, created_at) "
                           "VALUES (?, ?, 'JV', ?, ?, 0)"),
            {id, id, status, date.toSecsSinceEpoch()});
        const QString line = QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, "
                                            "debit, credit) VALUES (?, ?, ?, '', ?, ?)");
        sql(line, {id + QStringLiteral("-d"), id, debitCode, amount, 0.0});
        sql(line, {id + QStringLiteral("-c"), id, creditCode, 0.0, amount});
    }

    void seed()
    {
        account(QStringLiteral("1100"), QStringLiteral("asset"), QStringLiteral("debit"), 0, true, false,
                QStringLiteral("الصندوق"));
        account(QStringLiteral("120"), QStringLiteral("asset"), QStringLiteral("debit"), 120);
        account(QStringLiteral("130"), QStringLiteral("asset"), QStringLiteral("debit"), 0.0005);
        account(QStringLiteral("131"), QStringLiteral("asset"), QStringLiteral("debit"), 0.002);
        account(QStringLiteral("140"), QStringLiteral("asset"), QStringLiteral("debit"), -50);
        account(QStringLiteral("1"), QStringLiteral("asset"), QStringLiteral("debit"), 0, true, true);
        account(QStringLiteral("150"), QStringLiteral("asset"), QStringLiteral("debit"), 0, false);
        account(QStringLiteral("2100"), QStringLiteral("liability"), QStringLiteral("credit"));
        account(QStringLiteral("3100"), QStringLiteral("equity"), QStringLiteral("credit"));
        account(QStringLiteral("4100"), QStringLiteral("Revenue"), QStringLiteral("Credit"));
        account(QStringLiteral("5100"), QStringLiteral("EXPENSE"), QStringLiteral("debit"));
        const QString approved = QStringLiteral("approved");
        voucher(QStringLiteral("V1"), approved, march(1, 9), QStringLiteral("1100"), QStringLiteral("3100"), 1000);
        voucher(QStringLiteral("V2"), approved, march(5, 10), QStringLiteral("1100"), QStringLiteral("4100"), 500);
        voucher(QStringLiteral("V3"), approved, march(10), QStringLiteral("5100"), QStringLiteral("1100"), 200);
        voucher(QStringLiteral("V4"), approved, march(10, 18), QStringLiteral("1100"), QStringLiteral("4100"), 50);
        voucher(QStringLiteral("V5"), QStringLiteral("draft"), march(6), QStringLiteral("1100"), QStringLiteral("4100"),
                999);
        voucher(QStringLiteral("V6"), QStringLiteral("reversed"), march(7), QStringLiteral("5100"),
                QStringLiteral("2100"), 30);
        voucher(QStringLiteral("V7"), approved, march(8), QStringLiteral("2100"), QStringLiteral("5100"), 30);
        voucher(QStringLiteral("V8"), approved, march(2), QStringLiteral("1"), QStringLiteral("150"), 10);
    }
};
