#pragma once

#include "core/db/database.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDateTime>

// Rows for the aging and daily sales reports, written straight into the tables: contacts,
// the receivable (AR), payable (AP) and other (CASH, SALES) accounts, vouchers of one debit
// and one credit line naming a contact, orders and sales returns. The test clock stands at
// 2026-12-13 14:05 (the tests' zone is UTC unless a test sets another).
struct SalesAgingFixture
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    int serial = 0;

    void sql(const QString &text, const db::SqlValues &arguments)
    {
        waitForTask(db.run([text, arguments](db::Connection &c) { c.execute(text, arguments); }));
    }

    QString next(const char *prefix) { return QLatin1StringView(prefix) + QString::number(++serial); }

    void accounts()
    {
        const QString insert = QStringLiteral("INSERT INTO accounts (id, code, name, type, nature, default_for, "
                                              "current_balance, created_at) VALUES (?, ?, ?, ?, ?, ?, 0, 0)");
        sql(insert,
            {QStringLiteral("AR"), QStringLiteral("1200"), QStringLiteral("Receivables"), QStringLiteral("asset"),
             QStringLiteral("debit"), QStringLiteral("accounts_receivable")});
        sql(insert,
            {QStringLiteral("AP"), QStringLiteral("2100"), QStringLiteral("Payables"), QStringLiteral("liability"),
             QStringLiteral("credit"), QStringLiteral("accounts_payable")});
        sql(insert,
            {QStringLiteral("CASH"), QStringLiteral("1100"), QStringLiteral("Cash"), QStringLiteral("asset"),
             QStringLiteral("debit"), QStringLiteral("main_cash")});
        sql(insert,
            {QStringLiteral("SALES"), QStringLiteral("4100"), QStringLiteral("Sales"), QStringLiteral("revenue"),
             QStringLiteral("credit"), db::SqlValue()});
    }

    void contact(const QString &id, const QString &name, bool customer, bool supplier)
    {
        sql(QStringLiteral("INSERT INTO contacts (id, name, is_customer, is_supplier, created_at, updated_at) "
                           "VALUES (?, ?, ?, ?, 0, 0)"),
            {id, name, qint64(customer), qint64(supplier)});
    }

    // What the contact held before the vouchers here (its server balance moved by nothing of
    // them): above 0 it owes the shop.
    void broughtForward(const QString &contactId, double amount)
    {
        sql(QStringLiteral("UPDATE contacts SET balance = balance + ? WHERE id = ?"), {amount, contactId});
    }

    // A voucher naming `contactId` with one line of `amount` debited to one account and
    // credited to the other. A counted one moves the contact's stored balance by its lines on
    // the receivable and payable accounts, as booking it on the device or on the server does.
    QString voucher(const QString &contactId, const QDateTime &date, const QString &debitAccount,
                    const QString &creditAccount, double amount, const QString &status = QStringLiteral("approved"))
    {
        const auto party = [](const QString &account) { return account == u"AR" || account == u"AP"; };
        if (status != u"draft" && status != u"cancelled")
            broughtForward(contactId, (party(debitAccount) ? amount : 0.0) - (party(creditAccount) ? amount : 0.0));
        const QString id = next("V");
        sql(QStringLiteral("INSERT INTO vouchers (id, voucher_number, type, status, contact_id, voucher_date, "
                           "created_at) VALUES (?, ?, 'JV', ?, ?, ?, 0)"),
            {id, id, status, contactId, date.toSecsSinceEpoch()});
        const QString line = QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, "
                                            "debit, credit) VALUES (?, ?, ?, '', ?, ?)");
        sql(line, {id + QStringLiteral("-d"), id, debitAccount, amount, 0.0});
        sql(line, {id + QStringLiteral("-c"), id, creditAccount, 0.0, amount});
        return id;
    }
    // An approved purchase return of `contactId` as the server books it: on a voucher that
    // names no contact (none held here), moving the contact's balance by what the shop no
    // longer owes; or booked on the contact's voucher `voucherId`, whose lines move it.
    void purchaseReturn(const QString &contactId, const QDateTime &at, double amount, const QString &voucherId = {})
    {
        if (voucherId.isEmpty())
            broughtForward(contactId, amount);
        const QString id = next("PR");
        sql(QStringLiteral("INSERT INTO purchase_returns (id, return_number, contact_id, return_date, status, "
                           "total_amount, voucher_id, created_at) VALUES (?, ?, ?, ?, 'approved', ?, ?, 0)"),
            {id, id, contactId, at.toSecsSinceEpoch(), amount, voucherId.isEmpty() ? db::SqlValue() : voucherId});
    }
    // An approved sales return of `contactId` refunded to its receivable, booked by the
    // server on a voucher that names no contact.
    void salesReturnToReceivable(const QString &contactId, const QDateTime &at, double amount)
    {
        broughtForward(contactId, -amount);
        const QString id = next("R");
        sql(QStringLiteral("INSERT INTO sales_returns (id, return_number, contact_id, return_date, status, "
                           "total_amount, refund_method, created_at) VALUES (?, ?, ?, ?, 'approved', ?, "
                           "'receivable', 0)"),
            {id, id, contactId, at.toSecsSinceEpoch(), amount});
    }

    void order(const QDateTime &at, double amount, const QString &method = QStringLiteral("cash"),
               const QString &status = QStringLiteral("completed"), double tax = 0, double discount = 0,
               double coupon = 0)
    {
        sql(QStringLiteral("INSERT INTO orders (id, order_amount, total_tax, total_discount, coupon_discount, "
                           "order_status, payment_method, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {next("O"), amount, tax, discount, coupon, status, method, at.toSecsSinceEpoch()});
    }

    void salesReturn(const QDateTime &at, double amount, double tax, const QString &status = QStringLiteral("approved"))
    {
        const QString id = next("R");
        sql(QStringLiteral("INSERT INTO sales_returns (id, return_number, return_date, status, total_amount, "
                           "tax_amount, created_at) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            {id, id, at.toSecsSinceEpoch(), status, amount, tax});
    }

    // A small shop for the screens: three customers and a supplier with dues of every age,
    // and twenty days of orders up to the clock's day with their returns.
    void seedShop()
    {
        accounts();
        const QDateTime today(QDate(2026, 12, 13), QTime(9, 0));
        contact(QStringLiteral("c1"), QStringLiteral("Amina Stores"), true, false);
        contact(QStringLiteral("c2"), QStringLiteral("Bilal Trading Company of the North"), true, false);
        contact(QStringLiteral("c3"), QStringLiteral("Carla"), true, false);
        contact(QStringLiteral("s1"), QStringLiteral("Delta Supplies"), false, true);
        const QString ar = QStringLiteral("AR");
        const QString sales = QStringLiteral("SALES");
        voucher(QStringLiteral("c1"), today.addDays(-5), ar, sales, 400);
        voucher(QStringLiteral("c1"), today.addDays(-45), ar, sales, 250.5);
        voucher(QStringLiteral("c1"), today.addDays(-120), ar, sales, 90);
        voucher(QStringLiteral("c2"), today.addDays(-75), ar, sales, 500);
        voucher(QStringLiteral("c2"), today.addDays(-2), QStringLiteral("CASH"), ar, 200);
        voucher(QStringLiteral("c3"), today.addDays(-1), QStringLiteral("CASH"), ar, 80);
        voucher(QStringLiteral("s1"), today.addDays(-10), QStringLiteral("CASH"), QStringLiteral("AP"), 700);
        voucher(QStringLiteral("s1"), today.addDays(-3), QStringLiteral("AP"), QStringLiteral("CASH"), 200);
        for (int day = 0; day < 20; ++day) {
            const QDateTime at = today.addDays(-day);
            order(at, 100 + day * 10, QStringLiteral("cash"), QStringLiteral("completed"), 15);
            if (day % 3 == 0)
                order(at.addSecs(3600), 50, QStringLiteral("card"), QStringLiteral("completed"), 7.5, 5);
        }
        salesReturn(today, 30, 3);
    }
};
