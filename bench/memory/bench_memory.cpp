// The resident set of the application's code over a big shop, reached the way a user reaches
// it: the demo tenant program (its own process, so the figures are the application's alone)
// makes a shop of products and sales of its last month (each booked as a voucher); the
// application signs in over TLS on 127.0.0.1 and runs its first full sync into a fresh file
// while the root window shows the dashboard, as after a sign-in; then the window opens the
// product list and scrolls it to its end, and opens the dashboard, the order list, the daily
// sales and the ledger reports one after the other. Prints the resident set after each step
// and its peak (VmRSS, VmHWM of /proc/self/status), what of it SQLite holds (its page cache and
// statements), and the allocator's heap in use and free (free: kept by the allocator, resident
// or not), in MB.
// Goal: at most 250 MB after the browsing of the big shop (50000 100000). Run (Release):
//   QT_QPA_PLATFORM=offscreen build-release/bench/memory/bench_memory [products, default 10000]
//   [orders, default 20000]

#include "../bench_environment.h"
#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_state_controller.h"
#include "core/utils/heap.h"
#include "demo_tenant/demo_tenant_process.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "support/manual_timer_source.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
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

// Runs an event loop until `done` holds, at most `seconds`: a loop of its own, as the
// application's, so the objects a view lets go (deleteLater) are deleted as they go.
template <typename Done> bool until(Done done, int seconds = 600)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < seconds * 1000)
        settle(5);
    return done();
}

void report(const char *step)
{
    constexpr double mb = 1024.0 * 1024.0;
    std::printf("%-30s resident %6.1f MB, peak %6.1f MB, SQLite %5.1f MB", step, statusMb("VmRSS:"), statusMb("VmHWM:"),
                double(sqlite3_memory_used()) / mb);
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    std::printf(", heap in use %6.1f MB, free in the allocator %5.1f MB", double(heap.uordblks + heap.hblkhd) / mb,
                double(heap.fordblks) / mb);
#endif
    std::printf("\n");
    std::fflush(stdout);
}

qint64 countOf(AppScope &scope, const char *table)
{
    const auto rows = waitForTask(
        scope.appDatabase().customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))));
    return rows.constFirst().read<qint64>(QStringLiteral("n"));
}

// The shown texts that write a number in exponent form ("1e+05"), which no count or amount
// may take.
void reportExponents(RootWindow &root, const char *step)
{
    static const QRegularExpression exponent(QStringLiteral("\\d[eE][+-]\\d"));
    QStringList texts;
    collectShownTexts(root.window()->contentItem(), texts);
    for (const QString &text : std::as_const(texts)) {
        if (exponent.match(text).hasMatch())
            std::printf("  %s shows in exponent form: \"%s\"\n", step, qPrintable(text));
    }
}

// Goes to `route` in the one window, as the shell does, waits for its screen, then lets its
// reads finish.
void browse(RootWindow &root, AppScope &scope, const QString &route, const QString &screen, const char *step)
{
    if (!scope.router().go(route))
        qFatal("bench: no route %s", qPrintable(route));
    until([&] { return findQuickItem(root.window()->contentItem(), screen) != nullptr; }, 30);
    settle(3000);
    report(step);
    reportExponents(root, step);
}

// Scrolls the list view `name` of the shown screen to its end, a page at a time as a user's flick
// reaches it; gives the rows it holds then.
int scrollToEnd(RootWindow &root, const QString &name)
{
    QQuickItem *list = findQuickItem(root.window()->contentItem(), name);
    QObject *model = list ? list->property("model").value<QObject *>() : nullptr;
    if (!model)
        qFatal("bench: no list %s", qPrintable(name));
    const auto more = [model] { return model->property("hasMore").toBool(); };
    const auto count = [model] { return model->property("count").toInt(); };
    until([&] { return model->property("loaded").toBool(); }, 60);
    while (more()) {
        const int before = count();
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        if (!until([&] { return count() > before || !more(); }, 60))
            qFatal("bench: the list %s stopped at %d rows", qPrintable(name), count());
        if (count() / 5000 != before / 5000)
            report(qPrintable(QStringLiteral("  %1 rows").arg(count())));
    }
    settle(1000);
    return count();
}

} // namespace

int main(int argc, char *argv[])
{
    // The application's heap, as its main makes it.
    heap::keepSmall();
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    const int products = argc > 1 ? atoi(argv[1]) : 10'000;
    const int orders = argc > 2 ? atoi(argv[2]) : 20'000;

    QTemporaryDir data;
    QElapsedTimer clock;
    clock.start();
    const DemoTenantProcess tenant(data.path(), products, orders);
    if (tenant.domain().isEmpty())
        qFatal("bench: the demo tenant did not start");
    std::printf("demo tenant with %d products and %d more sales ready in %.1f s\n", products, orders,
                double(clock.elapsed()) / 1e3);

    TestScopeOptions options;
    options.deployment = tenant.deployment();
    // The month's sales are the dashboard's.
    options.now = QDateTime::currentDateTimeUtc();
    TestScope test(options);
    AppScope &scope = test.scope();
    report("before the sign-in");

    const LoginResult signedIn = waitForTask(scope.module<AuthModule>().repository().login(
        QStringLiteral("demo@ledrova.test"), QStringLiteral("demo1234"), tenant.domain()));
    if (!signedIn.isSuccess)
        qFatal("bench: the sign-in failed: %s", qPrintable(signedIn.message.value_or(QString())));
    // The engine's own full sync, under the dashboard a signed-in device shows; its pauses
    // between pulls pass at once.
    RootWindow root;
    root.open(scope, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/dashboard"),
              QStringLiteral("dashboardScreen"));
    report("dashboard before the sync");
    test.timers().fireAtOnceUpTo(std::chrono::seconds(3));
    clock.restart();
    QString phase;
    QTimer phases;
    QObject::connect(&phases, &QTimer::timeout, [&] {
        const QString now = scope.syncState().phase().toString();
        if (now != phase && !now.isEmpty())
            report(qPrintable(QStringLiteral("  pulling %1").arg(now)));
        phase = now;
    });
    phases.start(200);
    waitForTask(scope.syncEngine().fullSync());
    phases.stop();
    std::printf("full sync in %.1f s: %lld products, %lld orders, %lld order lines, %lld vouchers, %lld voucher "
                "lines\n",
                double(clock.elapsed()) / 1e3, countOf(scope, "products"), countOf(scope, "orders"),
                countOf(scope, "order_items"), countOf(scope, "vouchers"), countOf(scope, "voucher_items"));
    report("after the pull");
    settle(3000);
    report("dashboard after the pull");

    browse(root, scope, QStringLiteral("/products"), QStringLiteral("productListScreen"), "product list");
    std::printf("product list scrolled to its end: %d rows\n", scrollToEnd(root, QStringLiteral("productList")));
    report("product list at its end");
    reportExponents(root, "product list");
    browse(root, scope, QStringLiteral("/dashboard"), QStringLiteral("dashboardScreen"), "dashboard");
    browse(root, scope, QStringLiteral("/orders"), QStringLiteral("orderListScreen"), "order list");
    browse(root, scope, QStringLiteral("/reports/trial-balance"), QStringLiteral("trialBalanceScreen"),
           "trial balance");
    browse(root, scope, QStringLiteral("/reports/profit-loss"), QStringLiteral("profitLossScreen"), "profit and loss");
    browse(root, scope, QStringLiteral("/reports/balance-sheet"), QStringLiteral("balanceSheetScreen"),
           "balance sheet");
    browse(root, scope, QStringLiteral("/reports/daily-sales"), QStringLiteral("dailySalesScreen"), "daily sales");
    report("after the browsing");
    root.close();
    return 0;
}
