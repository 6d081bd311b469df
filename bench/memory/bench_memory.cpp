// The resident set of the application's code over a big shop, reached the way a user reaches
// it: the demo tenant program (its own process, so the figures are the application's alone)
// makes a shop of products and sales of its last month (each booked as a voucher); the
// application signs in over TLS on 127.0.0.1 and runs its first full sync into a fresh file
// while the root window shows the dashboard, as after a sign-in; then the window opens the
// product list and scrolls it to its end, and opens the dashboard, the order list, the daily
// sales and the ledger reports one after the other. Prints the resident set after each step
// and its peak (VmRSS, VmHWM of /proc/self/status), what of it SQLite holds (its page cache and
// statements), and the allocator's heap in use and free (free: kept by the allocator, resident
// or not), in MB. While the sync writes, a click every half second opens the product list or
// the order list from the sidebar, queued as a user's click is: the bench gives the longest
// and the 99th percentile of the times until the click was handled, until the next frame was
// shown, until the first frame answering it (the entry selected and the new page's frame shown)
// and until the list's first rows were shown.
// Goals: at most 250 MB after the browsing of the big shop (50000 100000); a click answered on
// screen within 100 ms. Run (Release):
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
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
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
    std::printf("%-30s resident %6.1f MB, peak %6.1f MB, SQLite %5.1f MB (peak %5.1f)", step, statusMb("VmRSS:"),
                statusMb("VmHWM:"), double(sqlite3_memory_used()) / mb, double(sqlite3_memory_highwater(0)) / mb);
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
// reaches it; gives the rows read on the way (the list holds a window of them).
int scrollToEnd(RootWindow &root, const QString &name)
{
    QQuickItem *list = findQuickItem(root.window()->contentItem(), name);
    auto *model = list ? list->property("model").value<QAbstractItemModel *>() : nullptr;
    if (!model)
        qFatal("bench: no list %s", qPrintable(name));
    const auto more = [model] { return model->property("hasMore").toBool(); };
    until([&] { return model->property("loaded").toBool(); }, 60);
    int read = model->rowCount();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list,
                     [&read](const QModelIndex &, int first, int last) { read += last - first + 1; });
    while (more()) {
        const int before = read;
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        if (!until([&] { return read > before || !more(); }, 60))
            qFatal("bench: the list %s stopped after %d rows", qPrintable(name), read);
        if (read / 5000 != before / 5000)
            report(qPrintable(QStringLiteral("  %1 rows read, %2 held").arg(read).arg(model->rowCount())));
    }
    settle(1000);
    QObject::disconnect(model, &QAbstractItemModel::rowsInserted, list, nullptr);
    return read;
}

// Clicks, every half second, the sidebar entry of each list screen in turn, delivered from the
// event queue as the window system's events are (so a click waits for what the UI thread is
// doing), and times it: until the loop reached it, until it was handled, until the window's next
// frame, until the first frame that answers it as a user sees it (the entry selected, and the
// page showing the new screen or the frame it shows while that screen builds), and until the
// first frame showing the list's first page.
class ClickProbe : public QObject
{
public:
    struct Target
    {
        QString entry;
        QString screen;
        QString list;
    };

    ClickProbe(QQuickWindow *window, QList<Target> targets) : m_window(window), m_targets(std::move(targets))
    {
        connect(&m_timer, &QTimer::timeout, this, &ClickProbe::click);
        connect(window, &QQuickWindow::frameSwapped, this, &ClickProbe::frameShown);
        // Ticks as often as the loop lets it while a click is on its way: the longest gap is
        // the longest time the window took no event.
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(2);
        connect(&m_ticks, &QTimer::timeout, this, &ClickProbe::tick);
        m_clock.start();
    }

    void start() { m_timer.start(500); }
    void stop() { m_timer.stop(); }
    bool idle() const { return !m_posted && m_waiting == 0; }

    void print() const
    {
        std::printf("  clicks: %d, %d ticks skipped while a list's first page was on its way\n", int(m_handled.size()),
                    m_skipped);
        printTimes("  click reached", m_waited);
        printTimes("  click handled", m_handled);
        printTimes("  next frame shown", m_frame);
        printTimes("  click answered on screen", m_answered);
        printTimes("  list's first page shown", m_data);
        printTimes("  longest stall till then", m_stalls);
        if (!idle())
            std::printf("  the last click's list not shown yet: screen %d, list %d, model %d\n", found(0), found(1),
                        found(2));
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The click, as the window system's event delivers it once the loop reaches it.
        m_waited.push_back(sinceClick());
        QTest::mouseClick(m_window, Qt::LeftButton, {}, m_at.toPoint());
        m_handled.push_back(sinceClick());
        m_posted = false;
        m_waiting = Frame | Answer | Data;
        return true;
    }

private:
    // What the frames after a handled click are still awaited for.
    enum Awaited { Frame = 1, Answer = 2, Data = 4 };

    double sinceClick() const { return double(m_clock.nsecsElapsed() - m_postedAt) / 1e6; }

    void click()
    {
        if (!idle()) {
            ++m_skipped;
            return;
        }
        const Target &target = m_targets.at(m_next);
        QQuickItem *entry = findQuickItem(m_window->contentItem(), target.entry);
        if (!entry)
            qFatal("bench: no %s", qPrintable(target.entry));
        m_shown = m_next;
        m_next = (m_next + 1) % int(m_targets.size());
        m_at = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
        m_postedAt = m_clock.nsecsElapsed();
        m_posted = true;
        m_lastTick = m_postedAt;
        m_stall = 0;
        m_ticks.start();
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    void record(Awaited what, std::vector<double> &times)
    {
        times.push_back(sinceClick());
        m_waiting &= ~what;
        if (m_waiting == 0) {
            tick();
            m_ticks.stop();
            m_stalls.push_back(m_stall);
        }
    }

    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_stall = std::max(m_stall, double(now - m_lastTick) / 1e6);
        m_lastTick = now;
    }

    void frameShown()
    {
        if (m_posted || m_waiting == 0)
            return;
        if (m_waiting & Frame)
            record(Frame, m_frame);
        const Target &target = m_targets.at(m_shown);
        QQuickItem *entry = findQuickItem(m_window->contentItem(), target.entry);
        QQuickItem *screen = findQuickItem(m_window->contentItem(), target.screen);
        const bool screenShown = screen && screen->isVisible();
        if ((m_waiting & Answer) && entry && entry->property("current").toBool() && (screenShown || building()))
            record(Answer, m_answered);
        QQuickItem *list = screenShown ? findQuickItem(screen, target.list) : nullptr;
        QObject *model = list ? list->property("model").value<QObject *>() : nullptr;
        if ((m_waiting & Data) && model && model->property("loaded").toBool())
            record(Data, m_data);
    }

    // Whether the shell's top page shows the frame of a screen still building.
    bool building() const
    {
        const QList<QQuickItem *> frames = findQuickItems(m_window->contentItem(), QStringLiteral("pageBuilding"));
        return std::any_of(frames.begin(), frames.end(), [](QQuickItem *frame) { return frame->isVisible(); });
    }

    // The last click's screen (0), its list (1), the list's model read (2).
    bool found(int what) const
    {
        const Target &target = m_targets.at(m_shown);
        QQuickItem *screen = findQuickItem(m_window->contentItem(), target.screen);
        QQuickItem *list = screen ? findQuickItem(screen, target.list) : nullptr;
        QObject *model = list ? list->property("model").value<QObject *>() : nullptr;
        return what == 0 ? screen != nullptr
            : what == 1  ? list != nullptr
                         : model && model->property("loaded").toBool();
    }

    static void printTimes(const char *what, std::vector<double> times)
    {
        if (times.empty())
            return;
        std::sort(times.begin(), times.end());
        const size_t p99 = size_t(std::ceil(0.99 * double(times.size()))) - 1;
        std::printf("%-28s longest %7.1f ms, 99th percentile %7.1f ms, median %6.1f ms\n", what, times.back(),
                    times.at(p99), times.at(times.size() / 2));
    }

    QQuickWindow *m_window;
    QList<Target> m_targets;
    QTimer m_timer;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    double m_stall = 0;
    qint64 m_postedAt = 0;
    bool m_posted = false;
    QPointF m_at;
    int m_waiting = 0;
    int m_next = 0;
    int m_shown = 0;
    int m_skipped = 0;
    std::vector<double> m_waited;
    std::vector<double> m_handled;
    std::vector<double> m_frame;
    std::vector<double> m_answered;
    std::vector<double> m_data;
    std::vector<double> m_stalls;
};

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
    // As the application's engine does: what builds asynchronously builds between frames.
    qmlEngine(root.window())->setIncubationController(root.window()->incubationController());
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
    const QList<ClickProbe::Target> lists{
        {QStringLiteral("sidebarEntry:/products"), QStringLiteral("productListScreen"), QStringLiteral("productList")},
        {QStringLiteral("sidebarEntry:/orders"), QStringLiteral("orderListScreen"), QStringLiteral("orderList")}};
    ClickProbe clicks(root.window(), lists);
    clicks.start();
    waitForTask(scope.syncEngine().fullSync());
    clicks.stop();
    phases.stop();
    std::printf("full sync in %.1f s: %lld products, %lld orders, %lld order lines, %lld vouchers, %lld voucher "
                "lines\n",
                double(clock.elapsed()) / 1e3, countOf(scope, "products"), countOf(scope, "orders"),
                countOf(scope, "order_items"), countOf(scope, "vouchers"), countOf(scope, "voucher_items"));
    report("after the pull");
    std::printf("during the sync:\n");
    clicks.print();
    // The same clicks with the database idle: what the screens cost alone.
    ClickProbe idleClicks(root.window(), lists);
    idleClicks.start();
    settle(20'000);
    idleClicks.stop();
    until([&] { return idleClicks.idle(); }, 30);
    std::printf("after the sync:\n");
    idleClicks.print();
    scope.router().go(QStringLiteral("/dashboard"));
    settle(3000);
    report("dashboard after the pull");

    browse(root, scope, QStringLiteral("/products"), QStringLiteral("productListScreen"), "product list");
    std::printf("product list scrolled to its end: %d rows read\n", scrollToEnd(root, QStringLiteral("productList")));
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
