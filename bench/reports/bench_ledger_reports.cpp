// Times the trial balance, profit and loss and balance sheet over 1,000,000 voucher lines
// (100,000 vouchers of ten lines, one in ten a draft, over 347 days, on 1,000 leaf accounts of
// the five types), with no date, at the end of one day and over ranges, each beside the plain
// query that computes the same figures (the counted lines of the range summed by account),
// in turns; prints the medians and the ratios.
// Goal: each report within 100 ms (read from the block and day sums and at most half a day of
// lines at each bound). Then what a pull's page issued during the trial balance waits, beside
// the page alone and the report as one job.
// Run: build-release/bench/reports/bench_ledger_reports
// Figures before the block sums (Release, pinned core, as filed): trial balance at the end of
// one day 195 ms, the balance sheet with no date 1,437 ms.

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "features/reports/data/ledger_reports.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <limits>
#include <sqlite3.h>

namespace {

constexpr int accountCount = 1'000;
constexpr int voucherCount = 100'000;
constexpr int runs = 7;

// The chart and the ledger, made by SQLite itself: line k of voucher v falls on account
// (v * 7 + k * 100) % 1000, debits on even lines and credits on odd ones.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO accounts (id, code, name, type, nature, current_balance, created_at) "
                           "SELECT 'a' || v, CAST(1000 + v AS TEXT), 'Account ' || v, "
                           "CASE v % 5 WHEN 0 THEN 'asset' WHEN 1 THEN 'liability' WHEN 2 THEN 'equity' "
                           "WHEN 3 THEN 'revenue' ELSE 'expense' END, "
                           "CASE WHEN v % 5 IN (0, 4) THEN 'debit' ELSE 'credit' END, v % 3, 0 FROM n"),
            {qint64(accountCount - 1)});
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                           "INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, created_at) "
                           "SELECT 'v' || v, 'JV-' || v, 'JV', CASE WHEN v % 10 = 7 THEN 'draft' ELSE 'approved' "
                           "END, 1735689600 + v * 300, 0 FROM n"),
            {qint64(voucherCount - 1)});
        connection.execute(
            QStringLiteral("WITH RECURSIVE k(line) AS (SELECT 0 UNION ALL SELECT line + 1 FROM k WHERE line < 9) "
                           "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) "
                           "SELECT v.id || '-' || k.line, v.id, 'a' || ((CAST(substr(v.id, 2) AS INTEGER) * 7 + "
                           "k.line * 100) % 1000), '', CASE WHEN k.line % 2 = 0 THEN 12.5 ELSE 0 END, "
                           "CASE WHEN k.line % 2 = 1 THEN 12.5 ELSE 0 END FROM vouchers v, k"),
            {});
    }));
}

// The counted lines of the range summed by account and nothing else, every column read as
// SQLite gives it.
qint64 plainGroupBy(db::Connection &connection, const LocalDayRange &range)
{
    qint64 rows = 0;
    double sum = 0;
    connection.query(QStringLiteral("SELECT vi.account_id, SUM(vi.debit), SUM(vi.credit) FROM voucher_items vi "
                                    "JOIN vouchers v ON v.id = vi.voucher_id "
                                    "WHERE v.status IN ('approved', 'reversed') AND v.voucher_date >= ? "
                                    "AND v.voucher_date < ? GROUP BY vi.account_id"),
                     {range.firstSecond().value_or(std::numeric_limits<qint64>::min()),
                      range.endSecond().value_or(std::numeric_limits<qint64>::max())},
                     [&](sqlite3_stmt *statement) {
                         sqlite3_column_text(statement, 0);
                         sum += sqlite3_column_double(statement, 1) - sqlite3_column_double(statement, 2);
                         ++rows;
                     });
    return sum == 0.5 ? 0 : rows;
}

// A pull's page as its store job is: one transaction writing 200 rows.
int page = 0;
QCoro::Task<> pageJob(AppDatabase &db)
{
    const int first = 200 * page++;
    co_await db.transaction([first](db::Connection &connection) {
        for (int row = first; row < first + 200; ++row) {
            connection.execute(QStringLiteral("INSERT INTO categories (id, name, created_at) VALUES (?, ?, 0)"),
                               {QStringLiteral("c%1").arg(row), QStringLiteral("Category %1").arg(row)});
        }
        connection.notifyWritten(QStringLiteral("categories"));
    });
}

// The ms from issuing a page while `read` (started first) runs to the page's end.
template <typename Read> double pageWait(AppDatabase &db, Read read)
{
    auto report = read();
    QElapsedTimer timer;
    timer.start();
    auto wait = [](QCoro::Task<> page, QElapsedTimer *timer, double *ms) -> QCoro::Task<> {
        co_await std::move(page);
        *ms = msSince(*timer);
    };
    double ms = 0;
    waitForTask(wait(pageJob(db), &timer, &ms));
    waitForTask(report);
    return ms;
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
    std::printf("%-44s %10.1f ms\n", "ledger of 1,000,000 lines made", msSince(filling));

    struct Report
    {
        const char *name;
        LocalDayRange range;
        std::function<void(LocalDayRange)> read;
        bool balance; // the plain query sums from the first line (a balance at the range's end)
    };
    const auto trial = [&db](LocalDayRange range) { waitForTask(ledgerreports::trialBalance(db, range)); };
    const auto profit = [&db](LocalDayRange range) { waitForTask(ledgerreports::profitLoss(db, range)); };
    const auto sheet = [&db](LocalDayRange range) { waitForTask(ledgerreports::balanceSheet(db, range)); };
    const QList<Report> reports{
        {"trial balance, no date", {}, trial, true},
        {"trial balance at the end of 2025-09-14", {std::nullopt, QDate(2025, 9, 14)}, trial, true},
        {"trial balance, March 2025 alone", {QDate(2025, 3, 1), QDate(2025, 3, 31)}, trial, true},
        {"profit and loss, no date", {}, profit, false},
        {"profit and loss, March 2025", {QDate(2025, 3, 1), QDate(2025, 3, 31)}, profit, false},
        {"profit and loss, 2025-02-10 to 2025-11-20", {QDate(2025, 2, 10), QDate(2025, 11, 20)}, profit, false},
        {"balance sheet, no date", {}, sheet, true},
        {"balance sheet at the end of 2025-09-14", {std::nullopt, QDate(2025, 9, 14)}, sheet, true},
    };
    for (const Report &report : reports) {
        const LocalDayRange plainRange = report.balance ? LocalDayRange{std::nullopt, report.range.to} : report.range;
        QList<double> reportTimes;
        QList<double> plainTimes;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            report.read(report.range);
            reportTimes.append(msSince(timer));
            timer.start();
            waitForTask(db.run([plainRange](db::Connection &c) { return plainGroupBy(c, plainRange); }));
            plainTimes.append(msSince(timer));
        }
        const double reportMs = median(reportTimes);
        const double plainMs = median(plainTimes);
        std::printf("%-44s %10.1f ms median, the plain query %10.1f ms (%.2f; goal: under 100 ms)\n", report.name,
                    reportMs, plainMs, reportMs / plainMs);
    }

    // What a pull's page waits for while the trial balance is read: the read in steps, and
    // for scale the same read as one job.
    QList<double> alone;
    QList<double> stepped;
    QList<double> whole;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        waitForTask(pageJob(db));
        alone.append(msSince(timer));
        stepped.append(pageWait(db, [&db] { return ledgerreports::trialBalance(db, {}); }));
        whole.append(pageWait(db, [&db] {
            return db.run([](db::Connection &connection) {
                return ledgerreports::trialBalanceOf(ledgerreports::accountRows(connection, {}, {}));
            });
        }));
    }
    std::printf("%-44s %10.1f ms median\n", "a pull page (200 rows) alone", median(alone));
    std::printf("%-44s %10.1f ms median\n", "the page issued during the report", median(stepped));
    std::printf("%-44s %10.1f ms median\n", "the page issued during it read as one job", median(whole));
    return 0;
}
