// Times the sales returns at 50,000 returns (numbered SR-2025-00001 on through 2026, one in
// three approved, one in ten reversed): the next return number as a creation takes it, and
// the return list's first page (the list model, from its kind being set to its rows shown);
// each beside plain SQL of the same read stepped on the same connection. Medians of runs
// that take turns, so a load that comes and goes weighs on both.
// Goal: within 1.3 times the plain SQL and under 5 ms each.
// Run: build/bench/returns/bench_returns

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "core/db/database.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/returns_module.h"
#include "shared/documents/document_list_model.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstdio>
#include <sqlite3.h>
#include <tuple>

namespace {

constexpr int returnCount = 50'000;
constexpr int runs = 21;

// The returns, made by SQLite itself: one each 20 minutes from 2025, the sequence never
// restarting at the year's turn.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        connection.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO sales_returns (id, server_id, return_number, contact_id, return_date, status, "
                           "total_amount, reason, synced, created_at) SELECT 'r' || i, CAST(i AS TEXT), 'SR-' || "
                           "strftime('%Y', 1735689600 + i * 1200, 'unixepoch') || '-' || printf('%05d', i), 'c' || "
                           "(i % 300), 1735689600 + i * 1200, CASE WHEN i % 10 = 0 THEN 'reversed' WHEN i % 3 = 0 "
                           "THEN 'approved' ELSE 'draft' END, 10 + i % 90, 'Damaged', 1, 1735689600 + i * 1200 "
                           "FROM n"),
            {qint64(returnCount)});
    }));
}

// The highest sequence of the numbers that begin with "SR-" and a year, and the numbers
// holding that further on, stepped as SQLite gives them.
qint64 plainNextNumber(db::Connection &connection)
{
    qint64 highest = 0;
    connection.query(QStringLiteral("SELECT MAX(CAST(substr(return_number, 9) AS INTEGER)) FROM sales_returns "
                                    "WHERE return_number GLOB 'SR-[0-9][0-9][0-9][0-9]-[0-9]*'"),
                     {}, [&](sqlite3_stmt *statement) { highest = sqlite3_column_int64(statement, 0); });
    connection.query(QStringLiteral("SELECT return_number FROM sales_returns WHERE return_number GLOB "
                                    "'*SR-[0-9][0-9][0-9][0-9]-[0-9]*' AND NOT (return_number GLOB "
                                    "'SR-[0-9][0-9][0-9][0-9]-[0-9]*')"),
                     {}, [&](sqlite3_stmt *statement) { sqlite3_column_text(statement, 0); });
    return highest + 1;
}

// The list's query written out: every column of the page's rows read as SQLite gives it.
qint64 plainFirstPage(db::Connection &connection)
{
    qint64 rows = 0;
    connection.query(QStringLiteral("SELECT * FROM sales_returns ORDER BY return_date DESC, rowid DESC LIMIT ?"),
                     {qint64(DocumentListModel::pageSize)}, [&](sqlite3_stmt *statement) {
                         for (int column = 0; column < sqlite3_column_count(statement); ++column)
                             sqlite3_column_text(statement, column);
                         ++rows;
                     });
    return rows;
}

int openedList(AppScope &scope)
{
    DocumentListModel list(nullptr, &scope);
    list.setKindName(returnkinds::sales().kindName);
    while (list.loading()) {
        QEventLoop loop;
        QObject::connect(&list, &DocumentListModel::stateChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return list.count();
}

void report(const char *what, const QList<double> &ours, const QList<double> &plain, const QString &ourResult,
            qint64 plainResult)
{
    printBeside(what, {ours, plain}, ourResult, QString::number(plainResult), "at most 1.3, and under 5 ms");
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    ReturnRepository &repository = test.scope().module<ReturnsModule>().repository();

    QString number;
    qint64 plainNumber = 0;
    auto [ours, plain] = takeTurns(
        runs, [&](int) { number = waitForTask(repository.nextNumber(returnkinds::sales())); },
        [&](int) { plainNumber = waitForTask(db.run(plainNextNumber)); });
    report("next return number", ours, plain, number, plainNumber);

    int shown = 0;
    qint64 plainRows = 0;
    std::tie(ours, plain) = takeTurns(
        runs, [&](int) { shown = openedList(test.scope()); },
        [&](int) { plainRows = waitForTask(db.run(plainFirstPage)); });
    report("return list: first page", ours, plain, QStringLiteral("%1 rows").arg(shown), plainRows);
    return 0;
}
