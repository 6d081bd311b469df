// Times the aging report over 1,000,000 voucher lines (500,000 vouchers of two lines naming
// 10,000 contacts, one in ten a draft, over a year) and the daily sales report over a year
// of 200,000 orders and 5,000 returns, each beside plain SQL stepped in the same job, in
// turns: for the aging, the lines on the role's account summed by contact; for the daily
// sales, the same three selects read column by column. Prints the medians and the ratios.
// Goal: each within 1.2 times the plain SQL and under 1 s.
// Run: build/bench/reports/bench_aging_daily_sales

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "features/reports/data/aging_report.h"
#include "features/reports/data/daily_sales.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int contactCount = 10'000;
constexpr int voucherCount = 500'000;
constexpr int orderCount = 200'000;
constexpr int returnCount = 5'000;
constexpr int runs = 7;
// 2026-01-01 00:00 UTC; the vouchers and orders spread over the year after it.
constexpr qint64 yearStart = 1767225600;
constexpr qint64 yearSeconds = 365 * 86400;

// Contacts v: customers below 7,000, suppliers from 5,000 (some are both). Voucher v names
// contact v % 10,000: a sale or a receipt on the receivable account for a customer (a
// purchase or a payment on the payable account otherwise), against cash or sales.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        connection.execute(
            QStringLiteral("INSERT INTO accounts (id, code, name, type, nature, default_for, current_balance, "
                           "created_at) VALUES ('AR', '1200', 'Receivables', 'asset', 'debit', "
                           "'accounts_receivable', 0, 0), ('AP', '2100', 'Payables', 'liability', 'credit', "
                           "'accounts_payable', 0, 0), ('CASH', '1100', 'Cash', 'asset', 'debit', 'main_cash', 0, 0), "
                           "('SALES', '4100', 'Sales', 'revenue', 'credit', NULL, 0, 0)"),
            {});
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO contacts (id, name, is_customer, is_supplier, created_at, updated_at) "
                           "SELECT 'c' || v, 'Contact ' || v, v < 7000, v >= 5000, 0, 0 FROM n"),
            {qint64(contactCount - 1)});
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO vouchers (id, voucher_number, type, status, contact_id, voucher_date, "
                           "created_at) SELECT 'v' || v, 'JV-' || v, 'JV', CASE WHEN v % 10 = 7 THEN 'draft' "
                           "ELSE 'approved' END, 'c' || (v % ?), ? + (v * 7919) % ?, 0 FROM n"),
            {qint64(voucherCount - 1), qint64(contactCount), yearStart, yearSeconds});
        // Even vouchers put the debt on the role's account, odd ones settle a part of it.
        connection.execute(
            QStringLiteral("WITH RECURSIVE k(line) AS (SELECT 0 UNION ALL SELECT line + 1 FROM k WHERE line < 1) "
                           "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) "
                           "SELECT v.id || '-' || k.line, v.id, "
                           "CASE WHEN k.line = 0 THEN (CASE WHEN CAST(substr(v.contact_id, 2) AS INTEGER) < 7000 "
                           "THEN 'AR' ELSE 'AP' END) ELSE (CASE WHEN CAST(substr(v.id, 2) AS INTEGER) % 2 = 0 "
                           "THEN 'SALES' ELSE 'CASH' END) END, '', "
                           "CASE WHEN (k.line = 0) = (CAST(substr(v.id, 2) AS INTEGER) % 2 = 0) THEN 125.5 ELSE 0 "
                           "END, CASE WHEN (k.line = 0) = (CAST(substr(v.id, 2) AS INTEGER) % 2 = 0) THEN 0 "
                           "ELSE 80.25 END FROM vouchers v, k"),
            {});
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO orders (id, order_amount, total_tax, total_discount, coupon_discount, "
                           "order_status, payment_method, created_at) SELECT 'o' || v, 10 + v % 90, (10 + v % 90) "
                           "* 0.15, v % 3, 0, CASE WHEN v % 25 = 0 THEN 'cancelled' ELSE 'completed' END, "
                           "CASE v % 3 WHEN 0 THEN 'cash' WHEN 1 THEN 'card' ELSE 'bank_transfer' END, "
                           "? + v * (? / ?) FROM n"),
            {qint64(orderCount - 1), yearStart, yearSeconds, qint64(orderCount)});
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO sales_returns (id, return_number, return_date, status, total_amount, "
                           "tax_amount, created_at) SELECT 'r' || v, 'SR-' || v, ? + v * (? / ?), "
                           "CASE WHEN v % 4 = 0 THEN 'draft' ELSE 'approved' END, 20, 3, 0 FROM n"),
            {qint64(returnCount - 1), yearStart, yearSeconds, qint64(returnCount)});
    }));
}

double stepAll(db::Connection &connection, const QString &sql, const db::SqlValues &arguments, int numbers)
{
    double sum = 0;
    connection.query(sql, arguments, [&](sqlite3_stmt *statement) {
        sqlite3_column_text(statement, 0);
        for (int column = 1; column <= numbers; ++column)
            sum += sqlite3_column_double(statement, column);
    });
    return sum;
}

// The receivable lines of the customers' counted vouchers summed by contact, nothing else.
double plainAging(db::Connection &connection)
{
    return stepAll(connection,
                   QStringLiteral("SELECT v.contact_id, SUM(vi.debit - vi.credit) FROM voucher_items vi "
                                  "JOIN vouchers v ON v.id = vi.voucher_id JOIN contacts c ON c.id = v.contact_id "
                                  "WHERE vi.account_id = 'AR' AND v.status IN ('approved', 'reversed') "
                                  "AND c.is_customer = 1 GROUP BY v.contact_id"),
                   {}, 1);
}

// The orders by local day, by day and method, and the approved returns by day.
double plainDailySales(db::Connection &connection)
{
    const qint64 from = yearStart;
    const qint64 to = yearStart + yearSeconds - 1;
    const QString day = QStringLiteral("date(created_at, 'unixepoch', 'localtime')");
    return stepAll(connection,
                   QStringLiteral("SELECT %1, COUNT(*), SUM(order_amount), SUM(total_tax), "
                                  "SUM(total_discount + coupon_discount) FROM orders WHERE created_at >= ? AND "
                                  "created_at <= ? AND order_status <> 'cancelled' GROUP BY 1 ORDER BY 1 DESC")
                       .arg(day),
                   {from, to}, 4)
        + stepAll(connection,
                  QStringLiteral("SELECT %1, payment_method, COUNT(*), SUM(order_amount) FROM orders "
                                 "WHERE created_at >= ? AND created_at <= ? AND order_status <> 'cancelled' "
                                 "GROUP BY 1, 2 ORDER BY 1 DESC")
                      .arg(day),
                  {from, to}, 0)
        + stepAll(connection,
                  QStringLiteral("SELECT date(return_date, 'unixepoch', 'localtime'), SUM(total_amount), "
                                 "SUM(tax_amount) FROM sales_returns WHERE status = 'approved' AND return_date >= ? "
                                 "AND return_date <= ? GROUP BY 1"),
                  {from, to}, 2);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    QElapsedTimer filling;
    filling.start();
    fill(db);
    std::printf("%-44s %10.1f ms\n", "1,000,000 lines and 200,000 orders made", msSince(filling));

    const QDateTime now = QDateTime::fromSecsSinceEpoch(yearStart + yearSeconds);
    const QDate firstDay = QDateTime::fromSecsSinceEpoch(yearStart).date();
    const QDate lastDay = QDateTime::fromSecsSinceEpoch(yearStart + yearSeconds - 1).date();
    const QList<std::tuple<const char *, std::function<void()>, const char *, std::function<void()>>> reports{
        {"aging, receivables", [&] { waitForTask(agingreport::get(db, AgingType::Receivables, now)); },
         "plain sum of the receivable lines by contact", [&] { waitForTask(db.run(plainAging)); }},
        {"daily sales, a year", [&] { waitForTask(dailysales::get(db, {.from = firstDay, .to = lastDay})); },
         "plain three selects", [&] { waitForTask(db.run(plainDailySales)); }},
    };
    for (const auto &[name, read, plainName, plain] : reports) {
        QList<double> reportTimes;
        QList<double> plainTimes;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            read();
            reportTimes.append(msSince(timer));
            timer.start();
            plain();
            plainTimes.append(msSince(timer));
        }
        const double reportMs = median(reportTimes);
        const double plainMs = median(plainTimes);
        std::printf("%-44s %10.1f ms median\n", name, reportMs);
        std::printf("%-44s %10.1f ms median\n", plainName, plainMs);
        std::printf("%-44s %10.2f (goal: at most 1.2, and under 1 s)\n", "ratio", reportMs / plainMs);
    }
    return 0;
}
