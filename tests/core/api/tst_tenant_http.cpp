/*
 * Runs the tenant HTTP client against a fake local server and checks how it handles rate limits,
 * expired tokens and transport failures. A test scripts the server's replies, signs in where a
 * token matters, sends requests through the scope's client, and then reads three things: the
 * outcome, the requests the server recorded, and the sign-in state. A 429 leads to one pause and
 * one repeat; a 401 leads to a token renewal by POST to /refresh-token and then a repeat with the
 * new token. Replies and store failures must be set before the request that meets them, since the
 * request runs to its end inside runTask or httpErrorOf.
 */
#include "core/api/http_client_factory.h"
#include "core/api/tenant_error_interceptor.h"
#include "core/storage/in_memory_secure_store.h"
#include "http_fixture.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>

using namespace std::chrono_literals;

// The retryAfter column stores this type through Qt's meta-type system, so it is declared here, at
// global scope, where the macro has to stand.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {
// The two tokens share no text that could make one contain the other, so the log test can search
// for each separately.
const QString oldToken = QStringLiteral("old-secret-token-1111");
const QString newToken = QStringLiteral("new-secret-token-2222");

// Makes a route that behaves like a server after a token change: the given token gets 200, and a
// different or missing Authorization header gets 401. With newToken, a client signed in with
// oldToken must renew before it can succeed.
FakeTenantServer::Handler acceptOnly(const QString &token)
{
    return [bearer = "Bearer " + token.toUtf8()](const RecordedRequest &request) {
        // The whole header value is compared, so a missing header, an empty optional, is also
        // unequal and falls through to the 401.
        if (request.header("Authorization") == bearer)
            return FakeReply::json(200, {{"ok", true}});
        return FakeReply::json(401, {{"message", "expired"}});
    };
}

// Global because a Qt message handler is a plain function pointer and cannot carry its own state.
// The log test clears it before use.
QStringList capturedLines;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLines.append(message);
}
} // namespace

// Each test builds its own HttpFixture, so routes, recorded requests, pauses and the sign-in start
// fresh and the tests can run in any order. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending.
class TestTenantHttp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only a whole number of seconds counts as a wait: 7 gives 7000 ms. A missing header, a date
    // or a fraction falls back to 3000 ms, and large values stop at 60000 ms.
    void rateLimitedRequestWaitsAndRepeatsOnce_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("retryAfter");
        QTest::addColumn<qint64>("expectedWaitMs");
        QTest::newRow("seconds") << std::optional<QByteArray>("7") << qint64(7000);
        QTest::newRow("absent") << std::optional<QByteArray>() << qint64(3000);
        QTest::newRow("http date") << std::optional<QByteArray>("Wed, 21 Oct 2026 07:28:00 GMT") << qint64(3000);
        QTest::newRow("fraction") << std::optional<QByteArray>("1.5") << qint64(3000);
        // Zero is a valid wait and not a missing one: it must give a recorded pause of 0 ms, not
        // the 3000 ms fallback.
        QTest::newRow("zero") << std::optional<QByteArray>("0") << qint64(0);
        QTest::newRow("capped") << std::optional<QByteArray>("600") << qint64(60000);
        // This number does not fit in 64 bits. It must still end at the cap, so a failed
        // conversion may not be treated like unreadable text, which would give 3000 ms.
        QTest::newRow("huge") << std::optional<QByteArray>("99999999999999999999999") << qint64(60000);
    }

    void rateLimitedRequestWaitsAndRepeatsOnce()
    {
        QFETCH(std::optional<QByteArray>, retryAfter);
        QFETCH(qint64, expectedWaitMs);
        HttpFixture fixture;
        FakeReply tooMany = FakeReply::json(429, {{"message", "slow down"}});
        // An empty optional leaves the header out altogether, which is a different case from
        // sending it with an empty value.
        if (retryAfter)
            tooMany = tooMany.withHeader("Retry-After", *retryAfter);
        // The replies are given in order: the first GET meets the 429 and the repeat meets the
        // 200.
        fixture.server.routeSequence("GET", "/products", {tooMany, FakeReply::json(200, {{"data", 1}})});

        const auto outcome = runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/products")));
        QVERIFY(outcome.succeeded());
        QCOMPARE(outcome.value->status, 200);
        QCOMPARE(dumped(outcome.value->body), QStringLiteral(R"({"data":1})"));
        // Comparing the whole list checks both the length of the wait and that there was just one.
        // The value comes from the fixture's record, not from measured time.
        QCOMPARE(*fixture.pauses, QList<std::chrono::milliseconds>{std::chrono::milliseconds(expectedWaitMs)});
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/products")).size(), 2);
    }

    // When the repeat is limited too, the client gives up and reports the first 429. The two
    // replies differ in body and Retry-After, so the checks can tell which one reached the caller.
    void secondRateLimitGivesTheFirstError()
    {
        HttpFixture fixture;
        fixture.server.routeSequence("POST", "/sync/batch",
                                     {FakeReply::json(429, {{"attempt", 1}}).withHeader("Retry-After", "2"),
                                      FakeReply::json(429, {{"attempt", 2}}).withHeader("Retry-After", "5")});

        const auto error = httpErrorOf(fixture.scope().tenantHttp()->post(QStringLiteral("/sync/batch"), jsonOf("{}")));
        QVERIFY(error);
        QCOMPARE(error->status(), 429);
        QCOMPARE(dumped(error->body()), QStringLiteral(R"({"attempt":1})"));
        // The value 2 belongs to the first reply; a 5 here would mean that the second error had
        // replaced it.
        QCOMPARE(error->response()->header("Retry-After"), std::optional<QByteArray>("2"));
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/sync/batch")).size(), 2);
        // The second reply's 5 seconds are not waited for, because no third request follows.
        QCOMPARE(fixture.pauses->size(), 1);
    }

    // Follows a full renewal: GET /profile with the old token gets 401, the POST to /refresh-token
    // returns the new token, and the GET goes out again and gets 200. The rest checks that state,
    // store and clients all moved to the new token.
    void renewedTokenRepeatsTheRequestAndIsStored()
    {
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("GET", "/profile", acceptOnly(newToken));
        fixture.server.route("POST", "/refresh-token", FakeReply::json(200, {{"token", newToken.toStdString()}}));
        // Taken before the renewal and kept, so that it can later be compared with the client the
        // scope gives afterwards.
        const std::shared_ptr<HttpClient> client = fixture.scope().tenantHttp();
        // The spy has to be attached before the request, since the change signal comes while the
        // request is still running.
        QSignalSpy rebuilt(&fixture.scope(), &AppScope::tenantHttpChanged);

        const auto outcome = runTask(client->get(QStringLiteral("/profile")));
        QVERIFY(outcome.succeeded());
        QCOMPARE(dumped(outcome.value->body), QStringLiteral(R"({"ok":true})"));

        const auto refresh = fixture.server.requestsTo(QStringLiteral("/refresh-token"));
        QCOMPARE(refresh.size(), 1);
        // The renewal is authorised by the token being replaced, and with the empty body checked
        // below, the header is the only place it travels.
        QCOMPARE(refresh[0].header("Authorization"), std::optional<QByteArray>("Bearer " + oldToken.toUtf8()));
        QVERIFY(refresh[0].body.isEmpty());
        const auto profile = fixture.server.requestsTo(QStringLiteral("/profile"));
        QCOMPARE(profile.size(), 2);
        QCOMPARE(profile[1].header("Authorization"), std::optional<QByteArray>("Bearer " + newToken.toUtf8()));

        QCOMPARE(fixture.auth().state().token, std::optional<QString>(newToken));
        QCOMPARE(fixture.auth().state().tenantDomain, std::optional<QString>(fixture.server.domain()));
        // The outer optional is the task's result and the inner one the stored entry, so this
        // tells a failed read from a missing key.
        QCOMPARE(runTask(fixture.test->secureStore().read(AuthNotifier::tokenKey)).value,
                 std::optional<std::optional<QString>>(newToken));
        QCOMPARE(rebuilt.size(), 1);

        // The next instance sends the new token by default, and so does the one made before
        // the renewal that a running sync still holds.
        const std::shared_ptr<HttpClient> next = fixture.scope().tenantHttp();
        // A changed token makes the scope hand out another client object, while the old one stays
        // usable through its shared pointer.
        QVERIFY(next != client);
        QVERIFY(runTask(next->get(QStringLiteral("/profile"))).succeeded());
        QVERIFY(runTask(client->get(QStringLiteral("/profile"))).succeeded());
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/profile")).constLast().header("Authorization"),
                 std::optional<QByteArray>("Bearer " + newToken.toUtf8()));
        // Still one renewal: both clients sent the new token at once, so neither met another 401.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);

        // A held client's renewal carries the renewed token, not the one it was made with.
        fixture.server.routeSequence("GET", "/orders",
                                     {FakeReply::json(401, {{"message", "expired"}}), FakeReply::json(200, {})});
        // This route answers 401 whatever token it gets, which forces a second renewal although
        // the token is the current one.
        QVERIFY(runTask(client->get(QStringLiteral("/orders"))).succeeded());
        const auto renewals = fixture.server.requestsTo(QStringLiteral("/refresh-token"));
        QCOMPARE(renewals.size(), 2);
        QCOMPARE(renewals[1].header("Authorization"), std::optional<QByteArray>("Bearer " + newToken.toUtf8()));
        QVERIFY(fixture.auth().isSignedIn());
    }

    // Renewed, the sign-in holds: the repeated request's failure is the caller's own.
    void failedRepeatAfterARenewalKeepsTheSignIn()
    {
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("POST", "/refresh-token", FakeReply::json(200, {{"token", newToken.toStdString()}}));
        // The first reply triggers the renewal and the second fails the repeat for a reason
        // unrelated to the sign-in.
        fixture.server.routeSequence(
            "GET", "/orders",
            {FakeReply::json(401, {{"message", "first"}}), FakeReply::json(500, {{"message", "second"}})});

        const auto error = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/orders")));
        QVERIFY(error);
        // Here the repeat's error is reported, unlike after a second 429, where the caller gets
        // the first one.
        QCOMPARE(error->status(), 500);
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(newToken));
    }

    // Two groups of renewal answers end the sign-in: a 200 without a usable token, which means
    // missing, empty or not a JSON string, and a plain refusal by 401 or 403. Server errors and
    // lost connections are not in this list; they keep the sign-in.
    void failedRenewalSignsOutAndGivesTheFirst401_data()
    {
        QTest::addColumn<FakeReply>("renewal");
        QTest::newRow("empty token") << FakeReply::json(200, {{"token", ""}});
        QTest::newRow("no token") << FakeReply::json(200, {{"access", "x"}});
        QTest::newRow("token not a text") << FakeReply::json(200, {{"token", 12345}});
        QTest::newRow("answer not an object") << FakeReply::json(200, nlohmann::ordered_json::array({"t"}));
        QTest::newRow("text answer") << FakeReply::text(200, "token");
        QTest::newRow("renewal refused") << FakeReply::json(401, {{"message", "no"}});
        QTest::newRow("renewal forbidden") << FakeReply::json(403, {{"message", "no"}});
    }

    // The caller must get the original 401 with its own body, not the renewal's answer, and the
    // sign-in must be gone from both state and store.
    void failedRenewalSignsOutAndGivesTheFirst401()
    {
        QFETCH(FakeReply, renewal);
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("POST", "/refresh-token", renewal);
        // The second reply would succeed, so a client that wrongly repeated the request would
        // produce no error and fail the next check.
        fixture.server.routeSequence(
            "GET", "/orders", {FakeReply::json(401, {{"message", "first"}}), FakeReply::json(200, {{"ok", true}})});

        const auto error = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/orders")));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        QCOMPARE(dumped(error->body()), QStringLiteral(R"({"message":"first"})"));
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/orders")).size(), 1);

        // The sign-out may finish after the caller has its error, so this waits with the event
        // loop running instead of checking once.
        QTRY_VERIFY(!fixture.auth().state().token.has_value());
        QVERIFY(!fixture.auth().state().tenantDomain.has_value());
        QVERIFY(!fixture.auth().state().isLoading);
        QVERIFY(fixture.auth().isSignedOut());
        // The domain is gone from the state but still available here after the sign-out.
        QCOMPARE(fixture.auth().signedOutDomain(), std::optional<QString>(fixture.server.domain()));
        QVERIFY(!fixture.test->secureStore().contains(AuthNotifier::tokenKey));
        QVERIFY(!fixture.test->secureStore().contains(AuthNotifier::tenantDomainKey));
        // Signed out, the provider's next client has the fallback base and no token.
        const auto next = fixture.scope().tenantHttp();
        QCOMPARE(next->baseUrl(), fixture.scope().deploymentSettings().fallbackTenantBase());
        QVERIFY(!findHeader(next->defaultHeaders(), "Authorization"));
    }

    // A token the server has issued is used for the run even when it cannot be stored: the
    // old one is retired on the server, so dropping it would refuse every request.
    void tokenThatCannotBeStoredIsUsedForTheRun()
    {
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("POST", "/refresh-token", FakeReply::json(200, {{"token", newToken.toStdString()}}));
        fixture.server.route("GET", "/orders", acceptOnly(newToken));
        // Set after the sign-in, so the old token is already stored and only the write of the new
        // one fails.
        fixture.test->secureStore().setFailing(true);
        // Must be registered before the request that logs the warning. The test also fails if the
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^AuthNotifier: the sign-in could not be stored"_qs));

        QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/orders"))).succeeded());
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(newToken));
        QVERIFY(fixture.auth().isSignedIn());
        // A second client from the scope must start with the new token; had the failed write
        // undone it, another renewal would follow and the count below would be 2.
        QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/orders"))).succeeded());
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);
        fixture.test->secureStore().setFailing(false);
        // The old token is still stored, which proves that the write really failed and that the
        // run worked from memory.
        QCOMPARE(runTask(fixture.test->secureStore().read(AuthNotifier::tokenKey)).value,
                 std::optional<std::optional<QString>>(oldToken));
    }

    // A token whose renewal the server refused is never renewed again, even by a client made
    // before the sign-out (a running sync holds one), and even when the sign-out could not
    // clear the stored sign-in.
    void refusedTokenIsNotRenewedAgain_data()
    {
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("store kept") << false;
        QTest::newRow("store cannot be written") << true;
    }

    // No renewal ever succeeds here, so each request to /orders ends in 401. What matters is how
    // many of them reach /refresh-token.
    void refusedTokenIsNotRenewedAgain()
    {
        QFETCH(bool, storeFails);
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("POST", "/refresh-token", FakeReply::json(401, {{"message", "retired"}}));
        fixture.server.route("GET", "/orders", acceptOnly(newToken));
        // Made while signed in, so it keeps pointing at the server and does not turn into the
        // fallback client after the sign-out.
        const std::shared_ptr<HttpClient> held = fixture.scope().tenantHttp();
        fixture.test->secureStore().setFailing(storeFails);
        if (storeFails)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^AuthNotifier: the stored sign-in could not be removed"_qs));

        // The first request starts the renewal that is refused. The next two go out with the
        // sign-out complete, because each round waits for it, and must fail without asking again.
        for (int request = 0; request < 3; ++request) {
            const auto error = httpErrorOf(held->get(QStringLiteral("/orders")));
            QVERIFY(error);
            QCOMPARE(error->status(), 401);
            QTRY_VERIFY(fixture.auth().isSignedOut());
        }
        // Three failed requests but one renewal: the refusal is remembered for the token.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);
        QVERIFY(!fixture.auth().state().token);
        fixture.test->secureStore().setFailing(false);
    }

    // The server did not refuse the sign-in: it holds, and the calls that needed the renewal
    // (the one that started it and one that waited for it) fail as a connection failure.
    // The renewal POST has no body, so Qt never says it is out; a held one still times out.
    // The next 401 renews again.
    void renewalWithoutARefusalKeepsTheSignIn_data()
    {
        QTest::addColumn<FakeReply>("renewal");
        QTest::newRow("server error") << FakeReply::json(500, {{"message", "down"}});
        QTest::newRow("unavailable") << FakeReply::json(503, {{"message", "down"}});
        QTest::newRow("dropped") << FakeReply::dropConnection();
        QTest::newRow("held") << FakeReply::noAnswer();
    }

    void renewalWithoutARefusalKeepsTheSignIn()
    {
        QFETCH(FakeReply, renewal);
        HttpFixture fixture(0.1); // the renewal client: 1 s to connect, 1 s to receive
        fixture.signIn(oldToken);
        // Late, so that the second 401 comes while the renewal runs.
        fixture.server.route("POST", "/refresh-token",
                             renewal.kind == FakeReply::Kind::NoAnswer ? renewal : renewal.after(300ms));
        fixture.server.route("GET", "/a", acceptOnly(newToken));
        fixture.server.route("GET", "/b", acceptOnly(newToken));
        const auto client = fixture.scope().tenantHttp();

        // Both calls start before either is awaited, because a QCoro task runs as soon as it is
        // made; awaiting them one by one would give two separate renewals. The client is passed by
        // value so that the coroutine frame keeps it alive.
        auto both = [](std::shared_ptr<HttpClient> shared) -> QCoro::Task<QList<std::optional<HttpError>>> {
            auto first = failureLater(shared->get(QStringLiteral("/a")));
            auto second = failureLater(shared->get(QStringLiteral("/b")));
            const std::optional<HttpError> firstError = co_await std::move(first);
            const std::optional<HttpError> secondError = co_await std::move(second);
            co_return QList<std::optional<HttpError>>{firstError, secondError};
        };
        for (const std::optional<HttpError> &error : QCoro::waitFor(both(client))) {
            QVERIFY(error);
            // The caller can tell this apart from a refused sign-in: it is marked as not renewed,
            // counts as a lost connection, and carries no response, so the original 401 is not
            // passed on.
            QVERIFY(error->isSignInNotRenewed());
            QVERIFY(error->isConnectionLost());
            QVERIFY(!error->hasResponse());
        }
        // The second request joined the running renewal and shared its failure instead of starting
        // its own.
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(oldToken));
        QCOMPARE(fixture.auth().state().tenantDomain, std::optional<QString>(fixture.server.domain()));
        QVERIFY(fixture.test->secureStore().contains(AuthNotifier::tokenKey));
        QVERIFY(!fixture.auth().isSignedOut());

        // Replaces the failing route, as if the server had recovered. The same client must then
        // renew with the old token it kept, making the second request to /refresh-token.
        fixture.server.route("POST", "/refresh-token", FakeReply::json(200, {{"token", newToken.toStdString()}}));
        const auto repeated = runTask(client->get(QStringLiteral("/a")));
        QVERIFY(repeated.succeeded());
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 2);
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(newToken));
    }

    // Two clients of one sign-in, as a running sync and the change poll hold them.
    void simultaneous401sStartOneRenewal_data()
    {
        QTest::addColumn<bool>("twoClients");
        QTest::newRow("one client") << false;
        QTest::newRow("two clients") << true;
    }

    // The 300 ms delay keeps the renewal open long enough for the other request's 401 to arrive
    // while it runs.
    void simultaneous401sStartOneRenewal()
    {
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("POST", "/refresh-token",
                             FakeReply::json(200, {{"token", newToken.toStdString()}}).after(300ms));
        fixture.server.route("GET", "/a", acceptOnly(newToken));
        fixture.server.route("GET", "/b", acceptOnly(newToken));
        QFETCH(bool, twoClients);
        const auto client = fixture.scope().tenantHttp();
        // The factory builds a second client from the same sign-in state, so a single renewal here
        // shows that the waiting is shared between clients and not kept inside one.
        const auto other =
            twoClients ? fixture.test->scope().httpClientFactory().makeTenant(fixture.auth().state()) : client;

        // Starts both calls before waiting for either, so that their 401s overlap. Each result is
        // reduced to a status, which lets a failure show up in the comparison instead of as an
        // exception.
        auto both = [](std::shared_ptr<HttpClient> shared,
                       std::shared_ptr<HttpClient> another) -> QCoro::Task<QList<int>> {
            auto first = runTaskLater(shared->get(QStringLiteral("/a")));
            auto second = runTaskLater(another->get(QStringLiteral("/b")));
            const int firstStatus = co_await std::move(first);
            const int secondStatus = co_await std::move(second);
            co_return QList<int>{firstStatus, secondStatus};
        };
        QList<int> statuses = QCoro::waitFor(both(client, other));
        // One caller renewed the token; the other waited for that renewal and went again with it.
        QCOMPARE(statuses, (QList<int>{200, 200}));
        QVERIFY(fixture.auth().isSignedIn());
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size(), 1);
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(newToken));
    }

    // None of these is 401 or 429, the two statuses that make the client act by itself. The 503
    // row shows that being unavailable does not lead to a wait and repeat.
    void otherFailuresPassUnchanged_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("409") << 409;
        QTest::newRow("500") << 500;
        QTest::newRow("503") << 503;
    }

    void otherFailuresPassUnchanged()
    {
        QFETCH(int, status);
        HttpFixture fixture;
        fixture.signIn(oldToken);
        fixture.server.route("PUT", "/products/9",
                             FakeReply::json(status, {{"server_version", 4}}).withHeader("X-Trace", "abc"));

        const auto error = httpErrorOf(fixture.scope().tenantHttp()->put(QStringLiteral("/products/9"), jsonOf("{}")));
        QVERIFY(error);
        QCOMPARE(error->kind(), HttpError::Kind::BadResponse);
        QCOMPARE(error->status(), status);
        QCOMPARE(dumped(error->body()), QStringLiteral(R"({"server_version":4})"));
        // Sent as X-Trace and read as x-trace: the lookup ignores case, as HTTP header names
        // require.
        QCOMPARE(error->response()->header("x-trace"), std::optional<QByteArray>("abc"));
        // Counts all requests, not just those to one path, so it rules out a repeat and a renewal
        // together.
        QCOMPARE(fixture.server.requests().size(), 1);
        QVERIFY(fixture.pauses->isEmpty());
        QCOMPARE(fixture.auth().state().token, std::optional<QString>(oldToken));
    }

    // Covers failures without any HTTP answer: a server that stays silent, then a port where
    // nothing listens. Neither may cause a repeat, a pause or a sign-out.
    void transportFailuresPassUnchanged()
    {
        HttpFixture fixture(0.1); // 1.5 s to connect, 3 s to receive
        fixture.signIn(oldToken);
        fixture.server.route("GET", "/silent", FakeReply::noAnswer());

        const auto timedOut = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/silent")));
        QVERIFY(timedOut);
        QCOMPARE(timedOut->kind(), HttpError::Kind::ReceiveTimeout);
        QVERIFY(!timedOut->hasResponse());
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/silent")).size(), 1);

        // Port 0 lets the system pick a free port. The probe is destroyed when the lambda returns,
        // so the port is then closed and a connection to it is refused.
        const quint16 closedPort = [] {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            return probe.serverPort();
        }();
        // Signs in again with the closed port as the tenant's address, so the scope's next client
        // connects there instead of to the fake server.
        QVERIFY(runTask(fixture.auth().setAuth(QStringLiteral("127.0.0.1:%1").arg(closedPort), oldToken)).succeeded());
        const auto refused = httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/anything")));
        QVERIFY(refused);
        QCOMPARE(refused->kind(), HttpError::Kind::ConnectionError);
        QVERIFY(!refused->hasResponse());
        QVERIFY(fixture.auth().isSignedIn());
        QVERIFY(fixture.pauses->isEmpty());
    }

    // Drives the paths that handle tokens, with all debug output on, and searches every captured
    // line for either token or the header that carries it.
    void noLogLineCarriesTheToken()
    {
        capturedLines.clear();
        // Everything on, except the fake server's own request dump: it is the other side of
        // the wire and prints what it received.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\nqt.httpserver*=false"));
        // Installed before the fixture is made, so lines from the set-up and the sign-in are
        // searched as well.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        {
            HttpFixture fixture;
            fixture.signIn(oldToken);
            fixture.server.route("POST", "/refresh-token", FakeReply::json(200, {{"token", newToken.toStdString()}}));
            fixture.server.route("GET", "/a", acceptOnly(newToken));
            fixture.server.routeSequence("GET", "/limited", {FakeReply::json(429, {}), FakeReply::json(200, {})});
            QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/a"))).succeeded());
            QVERIFY(runTask(fixture.scope().tenantHttp()->get(QStringLiteral("/limited"))).succeeded());
            // A renewal that fails and signs out.
            fixture.server.route("POST", "/refresh-token", FakeReply::json(401, {{"token", newToken.toStdString()}}));
            fixture.server.route("GET", "/b", FakeReply::json(401, {{"message", "expired"}}));
            // The refused renewal's body contains the new token, so a log line that printed the
            // failed answer would be caught below.
            QVERIFY(httpErrorOf(fixture.scope().tenantHttp()->get(QStringLiteral("/b"))));
            QTRY_VERIFY(!fixture.auth().isSignedIn());
        }
        // Put back after the block, when the fixture is already destroyed, so its shutdown lines
        // are captured too.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // The capture saw the client's own lines about the 429 and the failed renewal.
        const QString all = capturedLines.join(u'\n');
        // Without this, an empty capture would pass the loop below and prove nothing.
        QVERIFY2(all.contains(QLatin1String("429 received")) && all.contains(QLatin1String("token renewal failed")),
                 qPrintable(all));
        for (const QString &line : std::as_const(capturedLines)) {
            QVERIFY2(!line.contains(oldToken) && !line.contains(newToken), qPrintable(line));
            // The scheme and header name are searched for too, which catches a line that prints
            // the header with a shortened or altered token.
            QVERIFY2(!line.contains(QLatin1String("Bearer"), Qt::CaseInsensitive), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("Authorization"), Qt::CaseInsensitive), qPrintable(line));
        }
    }

private:
    // Starts the call now and gives its failure, none when it succeeds.
    static QCoro::Task<std::optional<HttpError>> failureLater(QCoro::Task<HttpResponse> call)
    {
        // Only HttpError becomes a value; another exception passes on to whoever awaits the task.
        // The call is held by value, so it lives in this coroutine's frame until it ends.
        try {
            co_await std::move(call);
        } catch (const HttpError &error) {
            co_return error;
        }
        co_return std::nullopt;
    }

    // Starts the call now and gives its status, the error's status when it fails.
    static QCoro::Task<int> runTaskLater(QCoro::Task<HttpResponse> call)
    {
        // Same pattern as failureLater, but success and failure both end as one number that can be
        // compared directly.
        try {
            co_return (co_await std::move(call)).status;
        } catch (const HttpError &error) {
            co_return error.status();
        }
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
LEDROVA_TEST_MAIN(TestTenantHttp)
#include "tst_tenant_http.moc"
