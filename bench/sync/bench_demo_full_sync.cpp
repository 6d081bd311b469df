// The first full sync of the demo shop, against the demo tenant program itself (its own
// process, so the memory figures are the application's alone): the engine's full sync, its
// wall time and the peak resident memory of this process; then the lists a user browses
// (the product list scrolled 1,000 rows, the line sheet's product search, the return and
// purchase order lists) and the memory resident after the sync and after the browsing.
// Usage: bench_demo_full_sync [products, default 50000]; the big shop: 100000

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/db/watched_list_model.h"
#include "core/sync/sync_engine.h"
#include "demo_tenant/demo_tenant_process.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "features/products/providers/product_list_controller.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/providers/po_line_draft.h"
#include "features/returns/data/return_kinds.h"
#include "shared/documents/document_list_model.h"
#include "support/manual_timer_source.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// What the process holds in memory now.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0; // kB
    }
    return 0;
}

// Runs the event loop until `done` holds.
template <typename Done> void until(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Opens and scrolls the lists a user browses after the sync.
void browse(AppScope &scope)
{
    ProductListController products(nullptr, &scope);
    until([&] { return !products.loading() && !products.loadingMore(); });
    while (products.rowCount() < 1'000) {
        products.loadMore();
        until([&] { return !products.loading() && !products.loadingMore(); });
    }
    PoProductSearch search(scope, nullptr);
    for (const QString &text : {QStringLiteral("t"), QStringLiteral("te"), QStringLiteral("tea")}) {
        search.setSearch(text);
        until([&] { return search.watchedList()->isLoaded(); });
    }
    for (const QString &kind : {returnkinds::sales().kindName, purchaseorders::kindName}) {
        DocumentListModel list(nullptr, &scope);
        list.setKindName(kind);
        until([&] { return !list.loading(); });
    }
}

// What the process holds, and of its heap what is in use and what lies free in the allocator
// (kept resident, or its pages given back by a trim: the resident figure tells which).
void printResident(const char *when)
{
    std::printf("%-34s %9s      resident %7.1f MB", when, "", residentMegabytes());
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    std::printf(", heap in use %.1f MB, free in the allocator %.1f MB", double(heap.uordblks + heap.hblkhd) / 1048576.0,
                double(heap.fordblks) / 1048576.0);
#endif
    std::printf("\n");
}

template <typename Step> void timed(const char *what, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf("%-34s %9.1f ms   peak RSS %7.1f MB\n", what, double(timer.nsecsElapsed()) / 1e6, peakMegabytes());
}
} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50'000;

    QTemporaryDir data;
    QElapsedTimer made;
    made.start();
    const DemoTenantProcess tenant(data.path(), count);
    const QString domain = tenant.domain();
    if (domain.isEmpty())
        qFatal("bench: the demo tenant did not start");
    std::printf("demo tenant with %d products ready in %.1f s\n", count, double(made.elapsed()) / 1e3);

    TestScopeOptions options;
    options.deployment = tenant.deployment();
    TestScope test(options);
    AppScope &scope = test.scope();
    std::printf("%-34s %9s      peak RSS %7.1f MB\n", "before the sync", "", peakMegabytes());

    timed("sign-in", [&] {
        const LoginResult result = waitForTask(scope.module<AuthModule>().repository().login(
            QStringLiteral("demo@ledrova.test"), QStringLiteral("demo1234"), domain));
        if (!result.isSuccess)
            qFatal("bench: the sign-in failed: %s", qPrintable(result.message.value_or(QString())));
    });
    // The engine's own full sync (push, every pull, push, last-change mark); its pauses
    // between pulls pass at once, so the figure is the work and the network alone.
    test.timers().fireAtOnceUpTo(std::chrono::seconds(3));
    timed("first full sync", [&] { waitForTask(scope.syncEngine().fullSync()); });

    const auto stored =
        waitForTask(scope.appDatabase().customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM products")));
    std::printf("products stored: %lld of %d\n", stored.constFirst().read<qint64>(QStringLiteral("n")), count);
    printResident("after the sync");
    browse(scope);
    printResident("after browsing");
    return 0;
}
