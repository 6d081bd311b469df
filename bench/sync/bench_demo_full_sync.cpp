// The first full sync of the demo shop, against the demo tenant program itself (its own
// process, so the memory figures are the application's alone): the engine's full sync, its
// wall time and the peak resident memory of this process.
// Usage: bench_demo_full_sync [products, default 50000]

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/sync/sync_engine.h"
#include "demo_tenant/demo_tenant_process.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "support/manual_timer_source.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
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
    return 0;
}
