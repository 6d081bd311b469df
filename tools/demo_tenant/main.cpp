// ledrova-demo-tenant: a tenant server of its own on this machine, holding a demo shop, so a
// new user can sign in and work without the service. It serves HTTPS on 127.0.0.1 with a
// certificate it makes on its first start; its data folder keeps that certificate and the
// shop (shop.json, with shop.journal: the changes since that file was written), so the next
// start finds the same shop. A reply goes out once the changes before it are on the disk.

#include "tenant_server/demo_shop.h"
#include "tenant_server/server_certificate.h"
#include "tenant_server/shop_file.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int certificateDays = 825;
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop, so the shop file is compacted before the program ends.
void quitOnSignals(QCoreApplication &app)
{
    if (::pipe(signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "ledrova-demo-tenant: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ledrova-demo-tenant"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local tenant server holding a demo shop."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (default 8443; 0: any free one)."),
                                        QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption dataOption(
        QStringLiteral("data-dir"), QStringLiteral("Folder of the shop and the certificate."), QStringLiteral("folder"),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ledrova-demo-tenant"));
    const QCommandLineOption productsOption(QStringLiteral("products"),
                                            QStringLiteral("Products of a newly made shop (default 300)."),
                                            QStringLiteral("count"), QStringLiteral("300"));
    const QCommandLineOption ordersOption(
        QStringLiteral("orders"),
        QStringLiteral("Sales of a newly made shop's last 28 days, beside its three weeks of a few (default 0)."),
        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption resetOption(QStringLiteral("reset"),
                                         QStringLiteral("Make the shop afresh, dropping the stored one."));
    const QCommandLineOption emailOption(QStringLiteral("email"), QStringLiteral("The user's e-mail."),
                                         QStringLiteral("email"), QStringLiteral("demo@ledrova.test"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The user's password."),
                                            QStringLiteral("password"), QStringLiteral("demo1234"));
    parser.addOptions({portOption, dataOption, productsOption, ordersOption, resetOption, emailOption, passwordOption});
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    bool countOk = false;
    const int products = parser.value(productsOption).toInt(&countOk);
    if (!portOk || port > 65535)
        return fail(QStringLiteral("--port takes a number from 0 to 65535"));
    if (!countOk || products < 0)
        return fail(QStringLiteral("--products takes a count of 0 or more"));
    const int orders = parser.value(ordersOption).toInt(&countOk);
    if (!countOk || orders < 0)
        return fail(QStringLiteral("--orders takes a count of 0 or more"));

    const QDir dataDir(parser.value(dataOption));
    TenantStore store;
    ShopFile shop(dataDir.filePath(QStringLiteral("shop.json")));
    try {
        const ServerCertificate certificate = ServerCertificate::inFolder(dataDir.path(), certificateDays);
        // A shop asked for with another number of products, or with more sales than it holds, is
        // made afresh.
        const bool stored = !parser.isSet(resetOption) && shop.load(store);
        const bool fresh = !stored
            || (parser.isSet(productsOption) && store.count(QStringLiteral("products")) != products)
            || store.count(QStringLiteral("orders")) < orders;
        TenantApi api(store, DemoShop::account(parser.value(emailOption), parser.value(passwordOption)));
        if (fresh) {
            store = TenantStore();
            shop.dropJournal();
            DemoShop::fill(store, products);
            DemoShop::addOpenDocuments(store);
            // A new shop has three weeks of sales, returns and purchase orders behind it, so its
            // lists have something to show; written with the shop's file, not change by change.
            const QDateTime now = QDateTime::currentDateTime();
            api.addPastDocuments(now);
            if (orders > 0 && api.addBusyMonth(orders, now) < orders)
                std::fprintf(stderr, "ledrova-demo-tenant: the stock ran out before %d sales\n", orders);
        }
        // A change that cannot be kept is never answered as done: the program stops, and
        // its next start finds the shop as its answers left it.
        shop.follow(store, [](const QString &error) {
            std::fprintf(stderr, "ledrova-demo-tenant: %s\n", qPrintable(error));
            QCoreApplication::exit(1);
        });

        TenantHttpServer server(certificate.certificate(), certificate.key(), QString(), QHostAddress::LocalHost,
                                quint16(port));
        if (!server.listening())
            return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
        server.setRecording(false);
        api.serve(server);

        server.setAnswerGate([&shop](TenantHttpServer::Release release) { shop.whenKept(std::move(release)); });
        quitOnSignals(app);

        std::printf("ledrova-demo-tenant: %lld products; tenant domain %s; CA certificate %s\n"
                    "ready https://%s/api/v1\n",
                    static_cast<long long>(store.count(QStringLiteral("products"))), qPrintable(server.domain()),
                    qPrintable(certificate.caFile()), qPrintable(server.domain()));
        std::fflush(stdout);
        const int status = app.exec();
        shop.close();
        return status;
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
}
