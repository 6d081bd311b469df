/*
 * Runs the real HTTP clients against a fake server and checks both ends: the request as the server
 * recorded it, and the answer or HttpError the caller received. A test scripts the answers with
 * route() before it sends, then runs the request's coroutine to its end, usually with runTask().
 * Signing in decides which address and headers the tenant client gets, so it comes before
 * tenantHttp() is asked for. Time-out tests pass the fixture a small time scale to shorten the
 * waits.
 */
#include "core/api/endpoints.h"
#include "core/api/http_client_factory.h"
#include "http_fixture.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QTcpServer>

using namespace std::chrono_literals;

namespace {
const QString token = QStringLiteral("header-test-token");

// The headers the network layer adds on its own, left out where only ours are compared.
bool addedByTransport(const QByteArray &name)
{
    // Accept-Encoding is not in this list although the network layer adds it: the header tests
    // expect it explicitly, in last place. Names are compared in lower case because HTTP header
    // names ignore case.
    static const QList<QByteArray> names{"host", "connection", "accept-language", "user-agent", "content-length"};
    return names.contains(name.toLower());
}

// Keeps the order and the spelling in which the names arrived, so callers can compare both.
QList<QByteArray> ownHeaderNames(const RecordedRequest &request)
{
    QList<QByteArray> names;
    for (const HttpHeader &header : request.headers) {
        if (!addedByTransport(header.first))
            names.append(header.first);
    }
    return names;
}
HttpRequest requestOf(const QByteArray &method, const QString &path, bool withBody)
{
    HttpRequest request;
    request.method = method;
    request.path = path;
    // This body serialises to exactly nine bytes, which writeIsSentAtMostOnce() expects as its
    // Content-Length.
    if (withBody)
        request.body = jsonOf(R"({"qty":1})");
    return request;
}

// Rows of method, body and whether the call finds a kept-alive connection.
void addCallRows(const QList<QByteArray> &methods)
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("withBody");
    QTest::addColumn<bool>("keptAlive");
    // Each method gives four rows, two bodies by two connection states: three methods make 12 rows
    // and four make 16.
    for (const QByteArray &method : methods) {
        for (const bool withBody : {false, true}) {
            for (const bool keptAlive : {false, true}) {
                QTest::addRow("%s %s, %s connection", method.constData(), withBody ? "with body" : "without body",
                              keptAlive ? "kept-alive" : "new")
                    << method << withBody << keptAlive;
            }
        }
    }
}
// One call on a client made for it, as the sign-in and the tenant probe make theirs: the
// client, and with it its network manager and the reply, goes when the call ends.
QCoro::Task<std::optional<HttpError::Kind>> callOnItsOwnClient(AppScope &scope, QString url)
{
    // The client is a local of the coroutine, so it is destroyed when the call is over. The
    // address is taken by value because the frame may outlive the temporary string a caller
    // passes.
    auto client = scope.httpClientFactory().makeBare(QStringLiteral("OneCallHttp"), 20s, 10s);
    try {
        co_await client->get(url);
        co_return std::nullopt;
    } catch (const HttpError &error) {
        // Only an HttpError becomes a result; another exception would leave through the task.
        co_return error.kind();
    }
}
} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tenantClientSendsTheDefaultHeadersInOrder()
    {
        HttpFixture fixture;
        // The sign-in comes first, since a tenant client made before it would carry no
        // Authorization header.
        fixture.signIn(token);
        fixture.server.route("GET", "/sync/last-change", FakeReply::json(200, {{"last_change", 1}}));

        QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/sync/last-change"))).succeeded());
        // value(0) gives a default request when none arrived, so the comparisons fail cleanly
        // where an index would assert.
        const RecordedRequest request = fixture.server.requests().value(0);
        QCOMPARE(request.fullPath, QStringLiteral("/api/v1/sync/last-change"));
        // Accept-Encoding comes from the network layer, after the client's own headers.
        QCOMPARE(ownHeaderNames(request),
                 (QList<QByteArray>{"Accept", "Content-Type", "Authorization", "X-Platform", "X-App-Version",
                                    "X-Device-Id", "Accept-Encoding"}));
        QCOMPARE(request.header("Accept"), std::optional<QByteArray>("application/json"));
        QCOMPARE(request.header("Content-Type"), std::optional<QByteArray>("application/json"));
        // The network layer's own list, which it decodes; it names at least gzip and deflate.
        const QByteArray encodings = request.header("Accept-Encoding").value_or(QByteArray());
        QVERIFY2(encodings.contains("gzip") && encodings.contains("deflate"), encodings.constData());
        QCOMPARE(request.header("Authorization"), std::optional<QByteArray>("Bearer " + token.toUtf8()));
        QCOMPARE(request.header("X-Platform"), std::optional<QByteArray>("mobile"));
        QCOMPARE(request.header("X-App-Version"), std::optional<QByteArray>("1.0.0"));
        QCOMPARE(request.header("X-Device-Id"), std::optional<QByteArray>(DeviceInfo::deviceId().toUtf8()));
        // Without this check an empty id on both sides would pass the comparison above.
        QVERIFY(!DeviceInfo::deviceId().isEmpty());
    }

    void signedOutRequestsGoToTheFallbackBaseWithoutAuthorization()
    {
        HttpFixture fixture;
        // The sign-in state has settled, so the client below is built for a signed-out user and
        // not for one still being loaded.
        QVERIFY(!fixture.auth().isLoading());
        fixture.server.route("GET", "/sync/last-change", FakeReply::json(200, {}));

        const auto client = fixture.scope().tenantHttp();
        QCOMPARE(client->baseUrl(), QStringLiteral("https://") + fixture.server.domain() + QStringLiteral("/api/v1"));
        QVERIFY(runTask(client->get(QStringLiteral("/sync/last-change"))).succeeded());
        const RecordedRequest request = fixture.server.requests().value(0);
        QCOMPARE(request.fullPath, QStringLiteral("/api/v1/sync/last-change"));
        // The token is the only identification that goes missing: the device id is sent even when
        // signed out.
        QVERIFY(!request.header("Authorization"));
        QVERIFY(request.header("X-Device-Id"));
    }

    void tenantClientIsRebuiltOnEveryChangeOfTheSignIn()
    {
        HttpFixture fixture;
        const auto signedOut = fixture.scope().tenantHttp();
        // While the sign-in stays the same, repeated calls hand out the same instance.
        QCOMPARE(fixture.scope().tenantHttp(), signedOut);
        // No request is sent in this test, so the domain need not lead to a server; only the
        // clients' configuration is compared.
        QVERIFY(runTask(fixture.auth().setAuth(QStringLiteral("shop.example.com"), token)).succeeded());
        const auto signedIn = fixture.scope().tenantHttp();
        QVERIFY(signedIn != signedOut);
        QCOMPARE(signedIn->baseUrl(), QStringLiteral("https://shop.example.com/api/v1"));
        QCOMPARE(findHeader(signedIn->defaultHeaders(), "authorization"),
                 std::optional<QByteArray>("Bearer " + token.toUtf8()));
        // A holder of the old instance keeps its address.
        QCOMPARE(signedOut->baseUrl(), fixture.scope().deploymentSettings().fallbackTenantBase());
    }

    void bodiesQueriesAndAnswersAreJson()
    {
        HttpFixture fixture;
        fixture.server.route("DELETE", "/service-items/5", FakeReply::empty(204));
        fixture.server.route("GET", "/products", FakeReply::text(200, "pong"));
        fixture.server.route("PATCH", "/report/sold-goods/3", FakeReply::json(200, {{"b", 2}, {"a", 1.5}}));
        const auto client = fixture.scope().tenantHttp();

        nlohmann::ordered_json payload{{"z", 1}, {"a", "نص"}, {"m", 2.0}};
        const auto deleted = runTask(client->del(QStringLiteral("/service-items/5"), payload));
        QVERIFY(deleted.succeeded());
        QCOMPARE(deleted.value->status, 204);
        // A 204 has no content, which reaches the caller as a JSON null and not as a parse error.
        QVERIFY(deleted.value->body.is_null());
        QCOMPARE(fixture.server.requests().value(0).method, QByteArray("DELETE"));
        QCOMPARE(fixture.server.requests().value(0).body, QByteArray(R"({"z":1,"a":"نص","m":2.0})"));

        // These values break when they are encoded carelessly: a bare "+" is often read as a
        // space, "&" and "=" would split the pair, and the Arabic letter needs percent-encoding.
        // The server must decode the same pairs in the same order.
        const QList<QPair<QString, QString>> query{
            {QStringLiteral("updated_since"), QStringLiteral("2026-01-01T00:00:00+03:00")},
            {QStringLiteral("q"), QStringLiteral("a&b=c ب")},
            {QStringLiteral("limit"), QStringLiteral("200")}};
        const auto text = runTask(client->get(QStringLiteral("/products"), query));
        QVERIFY(text.succeeded());
        // An answer of plain text becomes a JSON string, hence the quotes in the dumped form.
        QCOMPARE(dumped(text.value->body), QStringLiteral(R"("pong")"));
        QCOMPARE(fixture.server.requests().value(1).query, query);

        const auto patched = runTask(client->patch(QStringLiteral("/report/sold-goods/3"), jsonOf(R"({"qty":2})")));
        QVERIFY(patched.succeeded());
        // The keys come back as b, a, in the server's order and not sorted.
        QCOMPARE(dumped(patched.value->body), QStringLiteral(R"({"b":2,"a":1.5})"));

        // A long answer is decoded away from the window's thread, to the same value; a long
        // text stays text.
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (int line = 0; line < 5000; ++line)
            lines.push_back({{"id", line}, {"product_name", "قهوة عربية"}, {"quantity", 2.5}});
        // Each row takes about 60 bytes, so 5000 of them make some 300 KB, about as much as the
        // long text routed below.
        const nlohmann::ordered_json report{{"data", lines}};
        fixture.server.route("GET", "/report/sold-goods", FakeReply::json(200, report));
        fixture.server.route("GET", "/long-text", FakeReply::text(200, QByteArray(300 * 1024, 'x')));
        const auto longAnswer = runTask(client->get(QStringLiteral("/report/sold-goods")));
        QVERIFY(longAnswer.succeeded());
        // Compares the whole value, so a lost row or a changed number would show.
        QVERIFY(longAnswer.value->body == report);
        const auto longText = runTask(client->get(QStringLiteral("/long-text")));
        QVERIFY(longText.succeeded());
        QCOMPARE(longText.value->body.get<std::string>().size(), size_t(300 * 1024));
    }

    void compressedAnswersAreDecoded()
    {
        HttpFixture fixture;
        const QByteArray json = R"({"name":"compressed","items":[1,2,3]})";
        // qCompress gives a zlib stream behind a four-byte length: HTTP's "deflate".
        fixture.server.route(
            "GET", "/big",
            FakeReply::text(200, qCompress(json).mid(4), "application/json").withHeader("Content-Encoding", "deflate"));
        const auto outcome = runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/big")));
        QVERIFY(outcome.succeeded());
        QCOMPARE(dumped(outcome.value->body), QString::fromUtf8(json));
    }

    // A conditional request, where "not modified" is a useful answer and must not be thrown as an
    // error.
    void callerDecidesWhichStatusesSucceed()
    {
        HttpFixture fixture;
        fixture.server.route("GET", "/sync/last-change", FakeReply::empty(304).withHeader("ETag", "\"v2\""));
        HttpRequest request;
        request.path = QStringLiteral("/sync/last-change");
        request.headers = {{"If-None-Match", "\"v1\""}};
        // 304 lies outside the 2xx range, so the predicate names it beside the usual successes.
        request.acceptStatus = [](int status) { return status == 304 || (status >= 200 && status < 300); };

        const auto outcome = runTask(fixture.scope().tenantHttp()->send(request));
        QVERIFY(outcome.succeeded());
        QCOMPARE(outcome.value->status, 304);
        // The answer's header is found in lower case although the server wrote "ETag".
        QCOMPARE(outcome.value->header("etag"), std::optional<QByteArray>("\"v2\""));
        QCOMPARE(fixture.server.requests().value(0).header("If-None-Match"), std::optional<QByteArray>("\"v1\""));
    }

    void requestHeadersReplaceDefaultsInPlace()
    {
        HttpFixture fixture;
        fixture.signIn(token);
        fixture.server.route("POST", "/orders", FakeReply::json(201, {{"id", 7}}));
        HttpRequest request;
        request.method = "POST";
        request.path = QStringLiteral("/orders");
        request.body = jsonOf(R"({"a":1})");
        // One header is new and one matches a default in another case. The first is to be added at
        // the end, the second to replace the default's value where it stands.
        request.headers = {{"Idempotency-Key", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                           {"authorization", "Bearer other"}};

        QVERIFY(runTask(fixture.scope().tenantHttp()->send(request)).succeeded());
        const RecordedRequest recorded = fixture.server.requests().value(0);
        QCOMPARE(recorded.header("Authorization"), std::optional<QByteArray>("Bearer other"));
        QCOMPARE(recorded.header("Idempotency-Key"), std::optional<QByteArray>("0f8fad5b-d9cb-469f-a165-70867728950e"));
        const QList<QByteArray> names = ownHeaderNames(recorded);
        // Accept is at 0 and Content-Type at 1, so the replaced header kept its place. indexOf()
        // compares case-sensitively, so this also shows that the default's spelling survived.
        QCOMPARE(names.indexOf("Authorization"), 2);
        QVERIFY(names.indexOf("Idempotency-Key") > names.indexOf("X-Device-Id"));
    }

    void endpointsEncodeTheIdIntoOneSegment_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The id holds the characters that would change the meaning of a path: "/" becomes %2F,
        // the space %20, "?" %3F, "#" %23 and "%" itself %25. Left as they are, they would start a
        // new segment, a query or a fragment.
        const QString id = QStringLiteral("a/b c?d#e%");
        const QString encoded = QStringLiteral("a%2Fb%20c%3Fd%23e%25");
        QTest::newRow("account") << Endpoints::accountStatement(id) << "/accounts/" + encoded + "/statement";
        QTest::newRow("contact") << Endpoints::contactStatement(id) << "/contacts/" + encoded + "/statement";
        QTest::newRow("sales approve") << Endpoints::salesReturnApprove(id) << "/sales-returns/" + encoded + "/approve";
        QTest::newRow("sales reverse") << Endpoints::salesReturnReverse(id) << "/sales-returns/" + encoded + "/reverse";
        QTest::newRow("purchase approve")
            << Endpoints::purchaseReturnApprove(id) << "/purchase-returns/" + encoded + "/approve";
        QTest::newRow("purchase reverse")
            << Endpoints::purchaseReturnReverse(id) << "/purchase-returns/" + encoded + "/reverse";
        // An id without special characters must pass through unchanged.
        QTest::newRow("plain id") << Endpoints::accountStatement(QStringLiteral("42"))
                                  << QStringLiteral("/accounts/42/statement");
    }

    void endpointsEncodeTheIdIntoOneSegment()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(path, expected);
        // The string alone is not enough: the path also goes through the client to the server,
        // where it must arrive neither decoded nor encoded a second time.
        HttpFixture fixture;
        fixture.server.route("GET", expected, FakeReply::json(200, {}));
        QVERIFY(runTask(fixture.scope().tenantHttp()->get(path)).succeeded());
        QCOMPARE(fixture.server.requests().value(0).path, expected);
    }

    void tenantBaseOfADomain()
    {
        QCOMPARE(Endpoints::tenantBase(QStringLiteral("shop.ledrova.app")),
                 QStringLiteral("https://shop.ledrova.app/api/v1"));
    }

    void centralClientHasNoTokenDeviceOrRenewal()
    {
        // This server answers below the central prefix, so the test sets up its own container
        // instead of using the fixture.
        FakeTenantServer central(QStringLiteral("/api/central"));
        TestScopeOptions options;
        options.deployment = central.deployment();
        TestScope test(options);
        // Signed in on purpose: a token exists, so its absence from the request below is the
        // central client's doing.
        QVERIFY(runTask(test.scope().authNotifier().setAuth(central.domain(), token)).succeeded());
        central.route("POST", "/check-subdomain", FakeReply::json(401, {{"message", "no"}}));

        const auto client = test.scope().centralHttp();
        // The central client is shared as well; two calls return one instance.
        QCOMPARE(client, test.scope().centralHttp());
        QCOMPARE(client->baseUrl(), QStringLiteral("https://") + central.domain() + QStringLiteral("/api/central"));
        const auto error =
            httpErrorOf(client->post(QStringLiteral("/check-subdomain"), jsonOf(R"({"subdomain":"x"})")));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        // A single request shows that the 401 started no token renewal followed by a second try.
        QCOMPARE(central.requests().size(), 1);
        const RecordedRequest request = central.requests().value(0);
        QCOMPARE(request.fullPath, QStringLiteral("/api/central/check-subdomain"));
        QCOMPARE(ownHeaderNames(request), (QList<QByteArray>{"Accept", "Content-Type", "Accept-Encoding"}));
        // The 401 must not end the session either: the user is still signed in to the tenant.
        QVERIFY(test.scope().authNotifier().isSignedIn());
    }

    void serverNamedByLocalhostIsTrusted()
    {
        HttpFixture fixture;
        // Reaches the same server under its localhost name; the certificate has to match that name
        // as well as come from the trusted CA.
        QVERIFY(runTask(fixture.auth().setAuth(fixture.server.localhostDomain(), token)).succeeded());
        fixture.server.route("GET", "/ping", FakeReply::json(200, {}));
        QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/ping"))).succeeded());
    }

    void untrustedCertificateFails()
    {
        FakeTenantServer server;
        server.route("GET", "/ping", FakeReply::json(200, {}));
        DeploymentSettings::Values values = server.deployment();
        // Without the extra CA only the system's certificates are left, and they do not vouch for
        // the fake server.
        values.extraCaCertificateFile.clear();
        TestScopeOptions options;
        options.deployment = values;
        TestScope test(options);

        const auto error = httpErrorOf(test.scope().tenantHttp()->get(QStringLiteral("/ping")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::BadCertificate);
        // The handshake fails before any HTTP is written, so the server sees no request, and no
        // header or token leaves the client.
        QVERIFY(server.requests().isEmpty());
    }

    void connectionFailuresTellTheirKind()
    {
        // A listener that never completes the TLS handshake: the connect time-out ends it.
        QTcpServer mute;
        // Port 0 lets the system choose a free port, which serverPort() then tells.
        QVERIFY(mute.listen(QHostAddress::LocalHost, 0));
        // The scale multiplies the real limit: 15 s times 0.01 is 150 ms.
        HttpFixture fixture(0.01); // 150 ms to connect
        QVERIFY(
            runTask(fixture.auth().setAuth(QStringLiteral("127.0.0.1:%1").arg(mute.serverPort()), token)).succeeded());
        const auto timedOut = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/x")));
        QVERIFY(timedOut);
        // The TCP connection itself succeeds here, so the connect limit has to cover the TLS
        // handshake too.
        QCOMPARE(timedOut->kind(), HttpError::Kind::ConnectionTimeout);

        // Signing in again moves the tenant address to the fake server; the next tenantHttp() is a
        // new client for it.
        QVERIFY(runTask(fixture.auth().setAuth(fixture.server.domain(), token)).succeeded());
        fixture.server.route("GET", "/dropped", FakeReply::dropConnection());
        const auto dropped = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/dropped")));
        QVERIFY(dropped);
        QCOMPARE(dropped->kind(), HttpError::Kind::ConnectionError);
        // A dropped connection leaves no status to read, and it must also stay distinct from a
        // failed name lookup.
        QVERIFY(!dropped->hasResponse());
        QVERIFY(!dropped->isHostNotFound());
    }

    void unknownHostIsAConnectionError()
    {
        HttpFixture fixture; // the full connect time-out, however slow the name lookup is
        // The top-level domain "invalid" is reserved and never resolves, so the result does not
        // depend on the network.
        QVERIFY(runTask(fixture.auth().setAuth(QStringLiteral("no-such-host.invalid"), token)).succeeded());
        const auto unnamed = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/x")));
        QVERIFY(unnamed);
        QCOMPARE(unnamed->kind(), HttpError::Kind::ConnectionError);
        // The kind is the same as for a dropped connection; this flag alone tells the two apart.
        QVERIFY(unnamed->isHostNotFound());
    }

    void heldAnswerTimesOutOnReceive_data() { addCallRows({"POST", "DELETE", "GET"}); }

    // Qt announces no sent request for an empty write body: the receive time-out must run anyway.
    void heldAnswerTimesOutOnReceive()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, withBody);
        QFETCH(bool, keptAlive);
        HttpFixture fixture(0.05); // 750 ms to connect, 1.5 s to receive
        // The answered warm-up leaves an open connection in the client's pool for the held request
        // to reuse.
        fixture.server.route(method, "/warm", FakeReply::json(200, {}));
        fixture.server.route(method, "/held", FakeReply::noAnswer());
        const auto client = fixture.scope().tenantHttp();
        // Without the warm-up the held request is the client's first, so it has to open its
        // connection itself.
        if (keptAlive)
            QVERIFY(runTask(client->send(requestOf(method, QStringLiteral("/warm"), withBody))).succeeded());

        const auto error = httpErrorOf(client->send(requestOf(method, QStringLiteral("/held"), withBody)));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::ReceiveTimeout);
        // The time-out is final: the server saw the request once, even for a GET, which could be
        // repeated without harm.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/held")).size(), 1);
    }

    // A time-out aborts the reply from inside the timer's signal; the call must not end, and
    // let its client go, while the timer and the reply are still on the stack.
    void aClientMadeForOneCallGoesWithItsCall()
    {
        // The client's own limits of 20 s and 10 s are scaled by 0.05 as well.
        HttpFixture fixture(0.05); // 1 s to connect, 500 ms to receive
        fixture.server.route("GET", "/held", FakeReply::noAnswer());
        fixture.server.route("GET", "/ok", FakeReply::json(200, {}));
        // Each round makes two new clients, one that times out and one that succeeds. The
        // successes in between show that an aborted call leaves nothing behind that disturbs the
        // next.
        for (int call = 0; call < 3; ++call) {
            QCOMPARE(waitForTask(callOnItsOwnClient(fixture.scope(), fixture.server.baseUrl() + "/held")),
                     std::optional(HttpError::Kind::ReceiveTimeout));
            // An empty optional means that the call ended without an error.
            QCOMPARE(waitForTask(callOnItsOwnClient(fixture.scope(), fixture.server.baseUrl() + "/ok")),
                     std::optional<HttpError::Kind>());
        }
    }

    void writeIsSentAtMostOnce_data() { addCallRows({"POST", "PUT", "PATCH", "DELETE"}); }

    // The server applies the write and the connection drops before the answer: Qt would
    // send it again on a new connection; the caller gets a connection error instead.
    void writeIsSentAtMostOnce()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, withBody);
        QFETCH(bool, keptAlive);
        HttpFixture fixture;
        fixture.server.route(method, "/warm", FakeReply::json(200, {}));
        // The server records the request before it drops the connection, so it stands for a write
        // that took effect but whose answer was lost.
        fixture.server.route(method, "/applied", FakeReply::dropConnection());
        const auto client = fixture.scope().tenantHttp();
        // A reused connection is the case in which Qt would repeat the request by itself, so it is
        // tested beside a new one.
        if (keptAlive)
            QVERIFY(runTask(client->send(requestOf(method, QStringLiteral("/warm"), withBody))).succeeded());

        const auto error = httpErrorOf(client->send(requestOf(method, QStringLiteral("/applied"), withBody)));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::ConnectionError);
        QVERIFY(!error->hasResponse());
        const QList<RecordedRequest> received = fixture.server.requestsTo(QStringLiteral("/applied"));
        // This is the point of the test: a second entry would mean, for example, an order booked
        // twice.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].method, method);
        QCOMPARE(received[0].body, withBody ? QByteArray(R"({"qty":1})") : QByteArray());
        // A write without a body must still announce a length of 0, so the server does not wait
        // for content.
        QCOMPARE(received[0].header("Content-Length"), std::optional<QByteArray>(withBody ? "9" : "0"));

        // The client goes on working after the lost answer.
        QVERIFY(runTask(client->send(requestOf(method, QStringLiteral("/warm"), withBody))).succeeded());
    }

    // Qt opens at most six connections to a host; the other requests wait for one of them,
    // which is no connect time-out.
    void requestsWaitingForAConnectionDoNotTimeOut()
    {
        HttpFixture fixture;
        // Six of the eight calls get a connection at once; the other two wait about 1 s for one to
        // become free.
        fixture.server.route("GET", "/slow", FakeReply::json(200, {{"late", true}}).after(1s));
        HttpClientConfig config = fixture.scope().tenantHttp()->config();
        // Half of that wait, so a connect timer started when the call is made would end the last
        // two calls too early.
        config.connectTimeout = 500ms;
        config.receiveTimeout = 10s;
        // Built from a changed copy of the settings, so the container's shared tenant client keeps
        // its own limits.
        const auto client = HttpClient::create(config);

        std::vector<QCoro::Task<HttpResponse>> calls; // running from here on
        for (int i = 0; i < 8; ++i)
            calls.push_back(client->get(QStringLiteral("/slow")));
        for (auto &call : calls) {
            // The calls are awaited one after the other but overlap in time, as they were all
            // started in the loop above.
            const auto outcome = runTask(std::move(call));
            const auto error = outcome.errorAs<HttpError>();
            // On failure the message names the kind of error, which tells a connect time-out from
            // a receive time-out.
            QVERIFY2(outcome.succeeded(), error ? HttpError::kindName(error->kind()) : "");
            QCOMPARE(dumped(outcome.value->body), QStringLiteral(R"({"late":true})"));
        }
        // Eight requests for eight calls: the waiting ones were neither dropped nor sent twice.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/slow")).size(), 8);
    }

    void slowAnswerWithinTheTimeOutArrives()
    {
        // Here the scale shortens the real 30 s; the answer comes after 200 ms, well inside the
        // limit, so the running timer must not cut it off.
        HttpFixture fixture(0.1); // 3 s to receive
        fixture.server.route("GET", "/slow", FakeReply::json(200, {{"late", true}}).after(200ms));
        const auto outcome = runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/slow")));
        QVERIFY(outcome.succeeded());
        QCOMPARE(dumped(outcome.value->body), QStringLiteral(R"({"late":true})"));
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below it.
LEDROVA_TEST_MAIN(TestHttpClient)
#include "tst_http_client.moc"
