// Times the reads that pick few rows out of a million: the order list of a status few of
// 1,000,000 orders hold, the purchase invoices (payment vouchers) of a status few hold and a
// trial balance of one day, over 500,000 vouchers of two lines (1,000,000 lines) spread over
// a year; each the list model or report as the screen opens it (from the query to its rows),
// beside plain SQL of the same read on the same file, taking turns. Medians of nine runs.
// Goal: each under 20 ms.
// Run: build-release/bench/db/bench_rare_filters

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_list_model.h"
#include "features/purchase/providers/payment_voucher_list.h"
#include "features/reports/data/ledger_reports.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>
#include <functional>

namespace {

constexpr int orderCount = 1'000'000;
constexpr int voucherCount = 500'000;
constexpr int runs = 9;
// 2026-01-01 00:00 UTC; orders and vouchers spread over the year after it.
constexpr qint64 yearStart = 1767225600;
constexpr qint64 yearSeconds = 365 * 86400;
// One order in 10,000 is refunded; one payment voucher in 1,000 is a draft.
const QString rareOrderStatus = QStringLiteral("refunded");
const QString rareVoucherStatus = QStringLiteral("draft");

void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO orders (id, server_id, order_amount, total_tax, total_discount, "
                                 "order_status, payment_method, synced, created_at) SELECT 'o' || i, CAST(i AS TEXT), "
                                 "10 + i % 90, 1, 0, CASE WHEN i % 10000 = 7 THEN 'refunded' ELSE 'completed' END, "
                                 "'cash', 1, ? + i * (? / ?) FROM n"),
                  {qint64(orderCount - 1), yearStart, yearSeconds, qint64(orderCount)});
        c.execute(QStringLiteral("INSERT INTO accounts (id, code, name, type, nature, current_balance, created_at) "
                                 "VALUES ('CASH', '1100', 'Cash', 'asset', 'debit', 0, 0), ('AP', '2100', "
                                 "'Payables', 'liability', 'credit', 0, 0), ('SALES', '4100', 'Sales', 'revenue', "
                                 "'credit', 0, 0), ('COST', '5100', 'Purchases', 'expense', 'debit', 0, 0)"),
                  {});
        // Voucher v: a payment voucher one in four, of those a draft one in 1,000 (else
        // approved); its date placed over the year, its creation in the order stored.
        c.execute(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                                 "INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, total_amount, "
                                 "created_at) SELECT 'v' || v, 'V-' || v, CASE v % 4 WHEN 0 THEN 'PV' WHEN 1 THEN 'RV' "
                                 "ELSE 'JV' END, CASE WHEN v % 4000 = 0 THEN 'draft' ELSE 'approved' END, "
                                 "? + (v * 7919) % ?, 100, ? + v * 60 FROM n"),
                  {qint64(voucherCount - 1), yearStart, yearSeconds, yearStart});
        c.execute(QStringLiteral("WITH RECURSIVE k(line) AS (SELECT 0 UNION ALL SELECT line + 1 FROM k WHERE line < 1) "
                                 "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) "
                                 "SELECT v.id || '-' || k.line, v.id, CASE WHEN k.line = 0 THEN (CASE v.type WHEN 'PV' "
                                 "THEN 'COST' ELSE 'CASH' END) ELSE (CASE v.type WHEN 'PV' THEN 'AP' ELSE 'SALES' END) "
                                 "END, '', CASE WHEN k.line = 0 THEN 100 ELSE 0 END, CASE WHEN k.line = 0 THEN 0 ELSE "
                                 "100 END FROM vouchers v, k"),
                  {});
    }));
}

template <typename Model> qsizetype settled(Model &model)
{
    while (model.loading() || model.loadingMore()) {
        QEventLoop loop;
        QObject::connect(&model, &PagedListModel::stateChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return model.count();
}

qsizetype plain(AppDatabase &db, const QString &sql, db::SqlValues values = {})
{
    return waitForTask(db.run([sql, values](db::Connection &c) { return c.rawSelect(sql, values).size(); }));
}

void report(const char *what, const std::pair<QList<double>, QList<double>> &times, qsizetype rows, qsizetype plainRows)
{
    printBeside(what, times, QStringLiteral("%1 rows").arg(rows), QStringLiteral("%1 rows").arg(plainRows),
                "under 20 ms");
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    OrderRepository &orders = test.scope().module<OrdersModule>().orderRepository();

    qsizetype rows = 0;
    qsizetype plainRows = 0;
    // A list's first page of the rare `status` as the screen opens it, beside the plain page
    // of `sql` (its status and page size to fill in).
    const auto firstPages = [&](const char *what, const std::function<qsizetype()> &open, const QString &sql,
                                const QString &status, qint64 pageSize) {
        report(what,
               takeTurns(
                   runs, [&](int) { rows = open(); },
                   [&](int) { plainRows = plain(db, sql.arg(pageSize), db::sqlValues(status)); }),
               rows, plainRows);
    };
    firstPages(
        "order list of a rare status, first page",
        [&] {
            OrderListModel model(db, orders, test.scope().locale());
            model.query({.status = rareOrderStatus});
            return settled(model);
        },
        QStringLiteral("SELECT * FROM orders WHERE order_status = ? ORDER BY created_at DESC, rowid DESC LIMIT %1"),
        rareOrderStatus, OrderListModel::pageSize);
    firstPages(
        "purchase invoices of a rare status, first page",
        [&] {
            PaymentVoucherList invoices;
            invoices.setStatus(rareVoucherStatus);
            return settled(*invoices.vouchers());
        },
        QStringLiteral("SELECT * FROM vouchers WHERE type = 'PV' AND status = ? ORDER BY created_at DESC, rowid DESC "
                       "LIMIT %1"),
        rareVoucherStatus, VoucherListModel::pageSize);

    const QDate day = QDateTime::fromSecsSinceEpoch(yearStart + 200 * 86400).date();
    const auto times = takeTurns(
        runs,
        [&](int) {
            rows = waitForTask(ledgerreports::trialBalance(db, {day, day})).entries.size();
        },
        [&](int) {
            plainRows = plain(db,
                              QStringLiteral("SELECT vi.account_id, SUM(vi.debit), SUM(vi.credit) FROM vouchers v "
                                             "JOIN voucher_items vi ON vi.voucher_id = v.id WHERE v.status IN "
                                             "('approved', 'reversed') AND v.voucher_date >= ? AND v.voucher_date < ? "
                                             "GROUP BY vi.account_id"),
                              db::sqlValues(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch(),
                                            QDateTime(day.addDays(1), QTime(0, 0)).toSecsSinceEpoch()));
        });
    report("trial balance of one day", times, rows, plainRows);
    return 0;
}
