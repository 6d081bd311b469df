// Requests per second the demo tenant program answers from outside: its own process, TLS,
// keep-alive connections each sending its next request once the last one is answered.
// Product list pages, and product creations (each answered once it is kept on disk), over
// one connection and over several, beside the disk's own flush time, which bounds the
// writes of one connection (the flushes of several connections' writes are shared).
// Usage: bench_demo_tenant_requests [seconds per figure, default 3] [products, default 300]

#include "demo_tenant/demo_tenant_process.h"
#include "demo_tenant/keep_alive_connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {
struct Figure
{
    qint64 answered = 0;
    qint64 failed = 0;
    double seconds = 0;
};

// `connections` clients send `request(connection, n)` over and over for `seconds`.
template <typename Request>
Figure measure(const DemoTenantProcess &tenant, const QString &caFile, const QByteArray &token, int connections,
               double seconds, Request request)
{
    Figure figure;
    std::vector<std::unique_ptr<KeepAliveConnection>> clients;
    QEventLoop loop;
    QElapsedTimer clock;
    bool running = true;
    int open = connections;
    std::function<void(int, qint64)> next = [&](int client, qint64 n) {
        if (!running) {
            if (--open == 0)
                loop.quit();
            return;
        }
        const auto [method, path, body] = request(client, n);
        clients[size_t(client)]->send(method, path, body, [&, client, n](const KeepAliveConnection::Answer &answer) {
            ++(answer.status >= 200 && answer.status < 300 ? figure.answered : figure.failed);
            next(client, n + 1);
        });
    };
    for (int client = 0; client < connections; ++client) {
        clients.push_back(std::make_unique<KeepAliveConnection>(tenant.domain(), caFile));
        clients.back()->setToken(token);
    }
    // Every connection opens (its TLS handshake) before the clock starts.
    for (auto &client : clients)
        client->ask("GET", "/api/v1/profile");
    clock.start();
    QTimer::singleShot(int(seconds * 1000), &loop, [&] { running = false; });
    for (int client = 0; client < connections; ++client)
        next(client, 0);
    loop.exec();
    figure.seconds = double(clock.nsecsElapsed()) / 1e9;
    return figure;
}

// Milliseconds for a small append and its fdatasync in `folder`.
double flushMilliseconds(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/flush-probe"));
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    constexpr int rounds = 100;
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < rounds && file >= 0; ++round) {
        const char line[] = "{\"probe\":true}\n";
        if (::write(file, line, sizeof line - 1) < 0 || ::fdatasync(file) != 0)
            break;
    }
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6 / rounds;
    ::close(file);
    ::unlink(path.constData());
    return milliseconds;
}

void print(const char *what, int connections, const Figure &figure)
{
    std::printf("%-44s %2d connection%s %8.0f /s  (%lld answered, %lld failed)\n", what, connections,
                connections == 1 ? " " : "s", double(figure.answered) / figure.seconds,
                static_cast<long long>(figure.answered), static_cast<long long>(figure.failed));
    std::fflush(stdout);
}

struct Request
{
    QByteArray method;
    QByteArray path;
    QByteArray body;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const int products = argc > 2 ? std::atoi(argv[2]) : 300;

    QTemporaryDir data;
    const DemoTenantProcess tenant(data.path(), products);
    if (tenant.domain().isEmpty())
        qFatal("bench: the demo tenant did not start");
    const QString caFile = data.filePath(QStringLiteral("ca.pem"));
    KeepAliveConnection signIn(tenant.domain(), caFile);
    const KeepAliveConnection::Answer login =
        signIn.ask("POST", "/api/v1/login", R"({"email":"demo@ledrova.test","password":"demo1234"})");
    const QByteArray token = login.body.mid(login.body.indexOf(":\"") + 2).split('"').value(0);
    if (login.status != 200 || token.isEmpty())
        qFatal("bench: the sign-in failed (%d)", login.status);
    std::printf("demo tenant with %d products, %.1f s per figure (figure before the durable store: about "
                "2,100 list reads/s)\n",
                products, seconds);

    for (const int connections : {1, 8}) {
        print("list reads (GET /product/list?limit=50)", connections,
              measure(tenant, caFile, token, connections, seconds, [](int, qint64) {
                  return Request{"GET", "/api/v1/product/list?limit=50&offset=1", {}};
              }));
    }
    std::printf("the disk's flush (append + fdatasync): %.2f ms\n", flushMilliseconds(data.path()));
    for (const int connections : {1, 8, 32}) {
        print("writes (POST /product/store, kept on disk)", connections,
              measure(tenant, caFile, token, connections, seconds, [connections](int client, qint64 n) {
                  const QByteArray id =
                      QByteArray::number(connections) + '-' + QByteArray::number(client) + '-' + QByteArray::number(n);
                  return Request{"POST", "/api/v1/product/store",
                                 R"({"local_id":"bench-)" + id + R"(","name":"Bench )" + id
                                     + R"(","selling_price":2.5})"};
              }));
    }
    return 0;
}
