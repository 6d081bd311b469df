// The resident set of the application's code over a big shop: 50,000 products, 100,000 sales
// of three lines and the books of them (100,000 vouchers of four lines), in the local file.
// A child run of this program writes the shop (so its writing weighs on nothing measured);
// then the root window opens the product list, scrolls it to its end fifty times, and opens the
// dashboard, the order list and the ledger reports one after the other. Prints the resident
// set after each screen and its peak (VmRSS, VmHWM of /proc/self/status), and what of it
// SQLite holds (its page cache and statements), in MB.
// Goal: at most 250 MB after the browsing. Run (Release):
//   QT_QPA_PLATFORM=offscreen build-release/bench/memory/bench_memory [products] [orders]

#include "../bench_environment.h"
#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sqlite3.h>

namespace {

// VmRSS or VmHWM of this process, in MB.
double statusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char *step)
{
    std::printf("%-40s resident %7.1f MB, peak %7.1f MB, SQLite's heap %6.1f MB\n", step, statusMb("VmRSS:"),
                statusMb("VmHWM:"), double(sqlite3_memory_used()) / (1024.0 * 1024.0));
    std::fflush(stdout);
}

// The shop, written by SQLite itself in the child run.
void fill(const QString &folder, int products, int orders)
{
    TestScopeOptions options;
    options.folder = folder;
    TestScope test(options);
    AppDatabase &db = test.scope().appDatabase();
    waitForTask(db.transaction([products, orders](db::Connection &c) {
        const QString numbers = QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n "
                                               "WHERE v < %1) ");
        c.rawStatement(numbers.arg(19)
                       + QStringLiteral("INSERT INTO categories (id, name, created_at) SELECT 'c' || v, 'Category ' "
                                        "|| v, 0 FROM n"));
        c.rawStatement(numbers.arg(products - 1)
                       + QStringLiteral("INSERT INTO products (id, name, name_ar, code, selling_price, "
                                        "purchase_price, quantity, category_id, created_at, updated_at) SELECT 'p' "
                                        "|| v, 'Product ' || v || ' of the shop', 'منتج ' || v, "
                                        "CAST(6291041500000 + v * 7 AS TEXT), 1 + v % 90, 0.5 + v % 60, 100, "
                                        "'c' || (v % 20), 1735689600 + v, 1735689600 + v FROM n"));
        c.rawStatement(numbers.arg(orders - 1)
                       + QStringLiteral("INSERT INTO orders (id, server_id, order_amount, order_status, synced, "
                                        "created_at) SELECT 'o' || v, 's' || v, 30, 'completed', 1, 1735689600 + v "
                                        "* 300 FROM n"));
        c.rawStatement(QStringLiteral("WITH RECURSIVE k(line) AS (SELECT 0 UNION ALL SELECT line + 1 FROM k WHERE "
                                      "line < 2) INSERT INTO order_items (id, order_id, product_id, product_name, "
                                      "quantity, price) SELECT o.id || '-' || k.line, o.id, 'p' || "
                                      "((o.rowid * 3 + k.line) % %1), 'Product', 1, 10 FROM orders o, k")
                           .arg(products));
        c.rawStatement(numbers.arg(49)
                       + QStringLiteral("INSERT INTO accounts (id, code, name, type, nature, current_balance, "
                                        "created_at) SELECT 'a' || v, CAST(1000 + v AS TEXT), 'Account ' || v, CASE "
                                        "v % 5 WHEN 0 THEN 'asset' WHEN 1 THEN 'liability' WHEN 2 THEN 'equity' WHEN "
                                        "3 THEN 'revenue' ELSE 'expense' END, CASE WHEN v % 5 IN (0, 4) THEN 'debit' "
                                        "ELSE 'credit' END, 0, 0 FROM n"));
        c.rawStatement(numbers.arg(orders - 1)
                       + QStringLiteral("INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, "
                                        "created_at) SELECT 'v' || v, 'JV-' || v, 'JV', 'approved', 1735689600 + v "
                                        "* 300, 0 FROM n"));
        c.rawStatement(QStringLiteral("WITH RECURSIVE k(line) AS (SELECT 0 UNION ALL SELECT line + 1 FROM k WHERE "
                                      "line < 3) INSERT INTO voucher_items (id, voucher_id, account_id, "
                                      "account_name, debit, credit) SELECT v.id || '-' || k.line, v.id, 'a' || "
                                      "((v.rowid * 7 + k.line * 11) % 50), '', CASE WHEN k.line % 2 = 0 THEN 15 "
                                      "ELSE 0 END, CASE WHEN k.line % 2 = 1 THEN 15 ELSE 0 END FROM vouchers v, k"));
    }));
    waitForTask(db.close());
}

// Goes to `route` in the one window, as the shell does, waits for its screen, then lets its
// reads finish.
void browse(RootWindow &root, AppScope &scope, const QString &route, const QString &screen, const char *step)
{
    if (!scope.router().go(route))
        qFatal("bench: no route %s", qPrintable(route));
    for (int wait = 0; wait < 300 && !findQuickItem(root.window()->contentItem(), screen); ++wait)
        settle(100);
    settle(3000);
    report(step);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    if (argc >= 5 && qstrcmp(argv[1], "--fill") == 0) {
        fill(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
        return 0;
    }
    const int products = argc > 1 ? atoi(argv[1]) : 50'000;
    const int orders = argc > 2 ? atoi(argv[2]) : 100'000;
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("LEDROVA_BENCH_FILL_HERE")) {
        fill(folder.path(), products, orders);
        report("written by this process");
    } else if (QProcess::execute(
                   QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--fill"), folder.path(), QString::number(products), QString::number(orders)})
               != 0)
        qFatal("bench: the shop could not be written");
    std::printf("shop of %d products and %d sales written\n", products, orders);
    report("before opening");

    TestScopeOptions options;
    options.folder = folder.path();
    TestScope test(options);
    AppScope &scope = test.scope();
    RootWindow root;
    root.open(scope, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/products"),
              QStringLiteral("productListScreen"));
    settle(3000);
    report("product list");
    // Scrolled: a page of the list at a time, 1,000 rows.
    if (QQuickItem *list = findQuickItem(root.screen(), QStringLiteral("productList"))) {
        for (int step = 0; step < 50; ++step) {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            settle(100);
        }
    }
    report("product list scrolled");
    browse(root, scope, QStringLiteral("/dashboard"), QStringLiteral("dashboardScreen"), "dashboard");
    browse(root, scope, QStringLiteral("/orders"), QStringLiteral("orderListScreen"), "order list");
    browse(root, scope, QStringLiteral("/reports/trial-balance"), QStringLiteral("trialBalanceScreen"),
           "trial balance");
    browse(root, scope, QStringLiteral("/reports/profit-loss"), QStringLiteral("profitLossScreen"), "profit and loss");
    browse(root, scope, QStringLiteral("/reports/balance-sheet"), QStringLiteral("balanceSheetScreen"),
           "balance sheet");
    browse(root, scope, QStringLiteral("/reports/daily-sales"), QStringLiteral("dailySalesScreen"), "daily sales");
    report("after the browsing");
    // What the open file's cache keeps of a big write (as a pull's pages write): another
    // 100,000 sales with their lines, by the running application's connection.
    waitForTask(scope.appDatabase().transaction([orders](db::Connection &c) {
        c.rawStatement(QStringLiteral("WITH RECURSIVE n(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM n WHERE v < %1) "
                                      "INSERT INTO orders (id, order_amount, created_at) SELECT 'w' || v, 30, "
                                      "1735689600 + v FROM n")
                           .arg(orders - 1));
        c.rawStatement(QStringLiteral("INSERT INTO order_items (id, order_id, product_id, product_name, quantity, "
                                      "price) SELECT id || '-x', id, 'p1', 'Product', 1, 10 FROM orders WHERE id LIKE "
                                      "'w%'"));
    }));
    settle(1000);
    report("after writing as many sales again");
    root.close();
    return 0;
}
