// What the first full sync of a big shop writes to the disk, today's way (each page of 200 its
// own transaction) beside the batched ways (DataSyncService::FirstSyncWrites, the indexes no pull
// reads by built after the rows: new rows with random ids, 20,000 changed rows a commit; and as the
// app writes, new rows with ids in key order), in
// one run against one demo tenant program over TLS: each way signs in on a fresh device and
// runs the engine's full sync into a fresh file. Per way: the bytes this process wrote
// (/proc/self/io: wchar, all the writes it asked for; write_bytes, what reached the storage
// layer, less cancelled_write_bytes of files gone before), the file's size and the ratio, wall
// and CPU time, and the longest a read of a screen waited for the database meanwhile (a probe
// read posted every 10 ms: the longest write job, a page, a batch's commit or an index built).
// Per way, the b-trees of its file by the bytes written to their pages (a VFS counts each page
// write, read against the final file's pages by dbstat; pages no longer in a b-tree at the end,
// a dropped index's, count as "freed") and the journal's bytes: the pages a batch rewrites
// when their rows scatter over them. Then the largest tables and indexes of the last way's file.
// Usage: bench_first_sync_writes [products, default 20000] [orders, default 40000] [changed rows
// a commit of the app's way, default the app's]; the big shop: 50000 100000

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "demo_tenant/demo_tenant_process.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "page_writes.h"
#include "support/manual_timer_source.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

struct IoCounters
{
    qint64 wchar = 0;
    qint64 rchar = 0;
    qint64 writeBytes = 0;
    qint64 cancelled = 0;
};

IoCounters ioNow()
{
    IoCounters counters;
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return counters;
    for (const QByteArray &line : io.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() != 2)
            continue;
        const qint64 value = parts[1].trimmed().toLongLong();
        if (parts[0] == "wchar")
            counters.wchar = value;
        else if (parts[0] == "rchar")
            counters.rchar = value;
        else if (parts[0] == "write_bytes")
            counters.writeBytes = value;
        else if (parts[0] == "cancelled_write_bytes")
            counters.cancelled = value;
    }
    return counters;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / 1048576.0;
}

// Posts a small read every 10 ms while the sync runs, one at a time, and keeps the longest
// wait for its answer.
class ReadProbe
{
public:
    explicit ReadProbe(AppDatabase &db) : m_db(db)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { probe(); });
        m_timer.start();
    }
    ~ReadProbe() { m_timer.stop(); }

    double longestMs() const { return m_longestMs; }
    int over100ms() const { return m_over100ms; }

private:
    void probe()
    {
        if (m_waiting)
            return;
        m_waiting = true;
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        m_db.post([](db::Connection &connection) { connection.rawSelect(QStringLiteral("SELECT 1"), {}); }, &m_timer,
                  [this, started](std::exception_ptr) {
                      const double ms = double(started->nsecsElapsed()) / 1e6;
                      m_longestMs = std::max(m_longestMs, ms);
                      m_over100ms += ms > 100 ? 1 : 0;
                      m_waiting = false;
                  });
    }

    AppDatabase &m_db;
    QTimer m_timer;
    bool m_waiting = false;
    double m_longestMs = 0;
    int m_over100ms = 0;
};

struct Figures
{
    IoCounters io;
    qint64 fileBytes = 0;
    double wallS = 0;
    double cpuS = 0;
    double longestReadWaitMs = 0;
    int readsOver100ms = 0;
    qint64 products = 0;
    qint64 orders = 0;
    qint64 peakRssKb = 0;
    qint64 rssAfterKb = 0;
};

// A line of /proc/self/status in kB (VmHWM: the peak resident memory, VmRSS: the resident now).
qint64 statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

// Starts the peak resident memory again from the resident now.
void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The bytes written to each b-tree's pages, the most written first, beside its size.
void printPageWrites(AppDatabase &db, const pagewrites::Counts &counts)
{
    const qint64 pageSize = waitForTask(db.customSelect(QStringLiteral("SELECT page_size AS n FROM pragma_page_size")))
                                .constFirst()
                                .read<qint64>(QStringLiteral("n"));
    std::map<QString, std::pair<qint64, qint64>> byTree; // name → written, size
    std::vector<bool> seen(counts.pageWrites.size());
    for (const auto &row : waitForTask(db.customSelect(QStringLiteral("SELECT name, pageno FROM dbstat")))) {
        const qint64 page = row.read<qint64>(QStringLiteral("pageno")) - 1;
        auto &tree = byTree[row.read<QString>(QStringLiteral("name"))];
        tree.second += pageSize;
        if (page >= 0 && size_t(page) < counts.pageWrites.size()) {
            tree.first += pageSize * counts.pageWrites[size_t(page)];
            seen[size_t(page)] = true;
        }
    }
    qint64 freed = 0;
    for (size_t page = 0; page < counts.pageWrites.size(); ++page)
        freed += seen[page] ? 0 : pageSize * counts.pageWrites[page];
    std::vector<std::pair<QString, std::pair<qint64, qint64>>> trees(byTree.begin(), byTree.end());
    std::sort(trees.begin(), trees.end(), [](const auto &a, const auto &b) { return a.second.first > b.second.first; });
    std::printf("  file writes %.1f MB, journal %.1f MB; written (size) by b-tree:", megabytes(counts.mainBytes),
                megabytes(counts.journalBytes));
    for (size_t i = 0; i < std::min<size_t>(trees.size(), 12); ++i)
        std::printf(" %s %.1f (%.1f) MB;", qPrintable(trees[i].first), megabytes(trees[i].second.first),
                    megabytes(trees[i].second.second));
    std::printf(" freed %.1f MB\n", megabytes(freed));
}

qint64 countOf(AppDatabase &db, const QString &table)
{
    return waitForTask(db.customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table))
        .constFirst()
        .read<qint64>(QStringLiteral("n"));
}

struct Way
{
    const char *name;
    DataSyncService::FirstSyncWrites writes;
};

// The largest b-trees of the file, by the bytes of their pages.
void printLargest(AppDatabase &db)
{
    const auto rows = waitForTask(db.customSelect(
        QStringLiteral("SELECT name, SUM(pgsize) AS bytes FROM dbstat GROUP BY name ORDER BY bytes DESC LIMIT 14")));
    std::printf("  largest:");
    for (const auto &row : rows)
        std::printf(" %s %.1f MB;", qPrintable(row.read<QString>(QStringLiteral("name"))),
                    megabytes(row.read<qint64>(QStringLiteral("bytes"))));
    std::printf("\n");
}

Figures firstSync(const DemoTenantProcess &tenant, const Way &way, bool showLargest)
{
    QTemporaryDir folder;
    TestScopeOptions options;
    options.deployment = tenant.deployment();
    options.folder = folder.path();
    Figures figures;
    {
        TestScope test(options);
        AppScope &scope = test.scope();
        const LoginResult result = waitForTask(scope.module<AuthModule>().repository().login(
            QStringLiteral("demo@ledrova.test"), QStringLiteral("demo1234"), tenant.domain()));
        if (!result.isSuccess)
            qFatal("bench: the sign-in failed: %s", qPrintable(result.message.value_or(QString())));
        // On the sign-in's own pull service.
        scope.dataSyncService()->setFirstSyncWrites(way.writes);
        // The pauses between pulls pass at once: the figure is the work and the network alone.
        test.timers().fireAtOnceUpTo(std::chrono::seconds(3));

        pagewrites::take();
        resetPeakRss();
        const IoCounters before = ioNow();
        const double cpuBefore = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        {
            ReadProbe probe(scope.appDatabase());
            waitForTask(scope.syncEngine().fullSync());
            figures.longestReadWaitMs = probe.longestMs();
            figures.readsOver100ms = probe.over100ms();
        }
        figures.wallS = double(wall.elapsed()) / 1e3;
        figures.cpuS = cpuSeconds() - cpuBefore;
        const IoCounters after = ioNow();
        figures.peakRssKb = statusKb("VmHWM");
        figures.rssAfterKb = statusKb("VmRSS");
        const pagewrites::Counts written = pagewrites::take();
        figures.io = {after.wchar - before.wchar, after.rchar - before.rchar, after.writeBytes - before.writeBytes,
                      after.cancelled - before.cancelled};
        figures.products = countOf(scope.appDatabase(), QStringLiteral("products"));
        figures.orders = countOf(scope.appDatabase(), QStringLiteral("orders"));
        figures.fileBytes = QFileInfo(test.documentsDir() + u'/' + AppDatabase::fileName).size();
        printPageWrites(scope.appDatabase(), written);
        if (showLargest)
            printLargest(scope.appDatabase());
    }
    return figures;
}

void print(const char *way, const Figures &f)
{
    const double file = megabytes(f.fileBytes);
    const double stored = megabytes(f.io.writeBytes - f.io.cancelled);
    std::printf("%-18s file %7.1f MB | wchar %8.1f MB (%5.1fx) | write_bytes %8.1f MB - cancelled %7.1f MB = %8.1f MB "
                "(%5.1fx) | rchar %7.1f MB | wall %6.1f s | CPU %6.1f s | longest read wait %6.1f ms (%d over 100 ms)"
                " | peak RSS %.0f MB, after %.0f MB | %lld products, %lld orders\n",
                way, file, megabytes(f.io.wchar), megabytes(f.io.wchar) / file, megabytes(f.io.writeBytes),
                megabytes(f.io.cancelled), stored, stored / file, megabytes(f.io.rchar), f.wallS, f.cpuS,
                f.longestReadWaitMs, f.readsOver100ms, double(f.peakRssKb) / 1024.0, double(f.rssAfterKb) / 1024.0,
                f.products, f.orders);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    pagewrites::watched() = AppDatabase::fileName.toStdString();
    pagewrites::install();
    QApplication app(argc, argv);
    const int products = argc > 1 ? std::atoi(argv[1]) : 20'000;
    const int orders = argc > 2 ? std::atoi(argv[2]) : 40'000;

    QTemporaryDir data;
    QElapsedTimer made;
    made.start();
    const DemoTenantProcess tenant(data.path(), products, orders);
    if (tenant.domain().isEmpty())
        qFatal("bench: the demo tenant did not start");
    std::printf("demo tenant with %d products and %d orders ready in %.1f s\n", products, orders,
                double(made.elapsed()) / 1e3);

    // The app's way, with another number of changed rows a commit when given.
    DataSyncService::FirstSyncWrites appWay;
    if (argc > 3)
        appWay.rowsPerCommit = std::atoll(argv[3]);
    const std::array ways{
        Way{"today", {.rowsPerCommit = 0}},
        Way{"random ids", {.rowsPerCommit = 20'000, .idsInKeyOrder = false}},
        Way{"ids in key order", appWay},
    };
    std::vector<Figures> figures;
    for (const Way &way : ways) {
        figures.push_back(firstSync(tenant, way, &way == &ways.back()));
        print(way.name, figures.back());
    }
    const Figures &today = figures.front();
    for (size_t i = 1; i < ways.size(); ++i)
        std::printf("%s / today: bytes written (wchar) %.2f, wall %.2f, CPU %.2f\n", ways[i].name,
                    double(figures[i].io.wchar) / double(today.io.wchar), figures[i].wallS / today.wallS,
                    figures[i].cpuS / today.cpuS);
    return 0;
}
