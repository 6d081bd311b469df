// Times the statement of one account over its 50,000 voucher lines among 1,000,000 (500,000
// vouchers of two lines on 20 accounts, one in ten a draft), as the repository reads it and
// as the plain SQL of the same query stepped in the same job, in turns; prints the medians
// and their ratio. The list made is freed after the time is taken, as a screen showing it
// frees it later.
// Goal: within 1.2 times the plain SQL and under 100 ms.
// Run: build/bench/accounts/bench_account_statement

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "features/accounts/data/account_statement_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int voucherCount = 500'000;
constexpr int runs = 15;
const QString account = QStringLiteral("account-3");

// The ledger, made by SQLite itself: voucher v debits account v % 10 and credits account
// 10 + v % 10, one day after another from 2025.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        connection.execute(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < ?) "
                                          "INSERT INTO vouchers (id, voucher_number, type, status, description, "
                                          "voucher_date) SELECT 'v' || v, 'JV-' || v, 'JV', CASE WHEN v % 10 = 7 "
                                          "THEN 'draft' ELSE 'approved' END, 'Voucher ' || v, 1735689600 + v * 120 "
                                          "FROM n"),
                           {qint64(voucherCount - 1)});
        connection.execute(QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, "
                                          "credit) SELECT id || '-d', id, 'account-' || (CAST(substr(id, 2) AS "
                                          "INTEGER) % 10), '', 10.5, 0 FROM vouchers"),
                           {});
        connection.execute(QStringLiteral("INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, "
                                          "credit, description) SELECT id || '-c', id, 'account-' || (10 + "
                                          "CAST(substr(id, 2) AS INTEGER) % 10), '', 0, 10.5, 'Line' FROM vouchers"),
                           {});
    }));
}

// The same query written out, its rows stepped and every column read as SQLite gives it
// (no Qt value made).
qint64 plainStatement(db::Connection &connection)
{
    qint64 rows = 0;
    qint64 bytes = 0;
    double balance = 0;
    connection.query(QStringLiteral("SELECT v.voucher_date, v.voucher_number, v.type, i.description, v.description, "
                                    "i.debit, i.credit FROM voucher_items i JOIN vouchers v ON v.id = i.voucher_id "
                                    "WHERE i.account_id = ? AND v.status IN ('approved', 'posted', 'reversed') "
                                    "ORDER BY v.voucher_date"),
                     {account}, [&](sqlite3_stmt *statement) {
                         balance += sqlite3_column_double(statement, 5) - sqlite3_column_double(statement, 6);
                         bytes += sqlite3_column_int64(statement, 0) > 0 ? 1 : 0;
                         for (int text = 1; text <= 4; ++text) {
                             sqlite3_column_text(statement, text);
                             bytes += sqlite3_column_bytes(statement, text);
                         }
                         ++rows;
                     });
    return bytes > 0 ? rows : 0;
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
    std::printf("%-44s %10.1f ms\n", "ledger of 1,000,000 lines made", double(filling.nsecsElapsed()) / 1e6);

    AccountStatementRepository repository(db, [] { return std::shared_ptr<HttpClient>(); });
    qsizetype lines = 0;
    qint64 plainLines = 0;
    // The two reads take turns, so a load that comes and goes on the machine weighs on both.
    QList<double> repositoryTimes;
    QList<double> plainTimes;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            const QList<StatementEntry> statement = waitForTask(repository.getStatementLocal(account, {}));
            repositoryTimes.append(msSince(timer));
            lines = statement.size();
        }
        timer.start();
        plainLines = waitForTask(db.run(plainStatement));
        plainTimes.append(msSince(timer));
    }
    const double repositoryMs = median(repositoryTimes);
    const double plainMs = median(plainTimes);
    std::printf("%-44s %10.1f ms median (%lld lines)\n", "statement through the repository", repositoryMs,
                qlonglong(lines));
    std::printf("%-44s %10.1f ms median (%lld lines)\n", "plain SQL of the same query", plainMs, qlonglong(plainLines));
    std::printf("%-44s %10.2f (goal: at most 1.2, and under 100 ms)\n", "ratio", repositoryMs / plainMs);
    return 0;
}
