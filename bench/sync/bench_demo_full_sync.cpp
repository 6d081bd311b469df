// The first full sync of the demo shop, against the demo tenant program itself (its own
// process, so the memory figures are the application's alone): wall time per step and the
// peak resident memory of this process.
// Usage: bench_demo_full_sync [products, default 50000]

#include "core/db/app_database.h"
#include "core/sync/data_sync_service.h"
#include "features/auth/data/auth_repository.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Starts the program and gives its domain ("127.0.0.1:<port>") once it listens.
QString startTenant(QProcess &tenant, const QString &dataDir, int products)
{
    tenant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tenant.start(QStringLiteral(LEDROVA_DEMO_TENANT_PROGRAM),
        { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir,
            QStringLiteral("--products"), QString::number(products) });
    QByteArray output;
    static const QRegularExpression ready(QStringLiteral("ready https://([^/]+)/"));
    while (tenant.waitForReadyRead(300'000)) {
        output += tenant.readAllStandardOutput();
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
        if (match.hasMatch())
            return match.captured(1);
    }
    qFatal("bench: the demo tenant did not start: %s", output.constData());
}

template <typename Step> void timed(const char *what, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    std::printf(
        "%-34s %9.1f ms   peak RSS %7.1f MB\n", what, double(timer.nsecsElapsed()) / 1e6, peakMegabytes());
}
} // namespace

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50'000;

    QTemporaryDir data;
    QProcess tenant;
    QElapsedTimer made;
    made.start();
    const QString domain = startTenant(tenant, data.path(), count);
    std::printf("demo tenant with %d products ready in %.1f s\n", count, double(made.elapsed()) / 1e3);

    TestScopeOptions options;
    options.deployment = DeploymentSettings::Values { .serviceBaseDomain = domain,
        .centralApiUrl = QStringLiteral("https://") + domain + QStringLiteral("/api/central"),
        .extraCaCertificateFile = data.filePath(QStringLiteral("ca.pem")) };
    TestScope test(options);
    AppScope &scope = test.scope();
    std::printf("%-34s %9s      peak RSS %7.1f MB\n", "before the sync", "", peakMegabytes());

    timed("sign-in", [&] {
        const LoginResult result = waitForTask(scope.authRepository().login(
            QStringLiteral("demo@ledrova.test"), QStringLiteral("demo1234"), domain));
        if (!result.isSuccess)
            qFatal("bench: the sign-in failed: %s", qPrintable(result.message.value_or(QString())));
    });
    std::shared_ptr<DataSyncService> service = scope.dataSyncService();
    QElapsedTimer whole;
    whole.start();
    timed("roles, currencies, brands, units", [&] {
        waitForTask(service->syncRoles());
        waitForTask(service->syncCurrencies());
        waitForTask(service->syncBrands());
        waitForTask(service->syncUnits());
        waitForTask(service->syncUnitConversions());
    });
    timed("categories and subcategories", [&] {
        waitForTask(service->syncCategories());
        waitForTask(service->syncSubcategories());
    });
    timed("products", [&] { waitForTask(service->syncProducts()); });
    std::printf("%-34s %9.1f ms\n", "first full sync", double(whole.nsecsElapsed()) / 1e6);

    const auto stored
        = waitForTask(scope.appDatabase().customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM products")));
    std::printf(
        "products stored: %lld of %d\n", stored.constFirst().read<qint64>(QStringLiteral("n")), count);
    tenant.terminate();
    tenant.waitForFinished();
    return 0;
}
