// Signing a new shop up and checking a sub-domain against the fake central API: every
// answer shape of the check, the tenant probe behind a 404, and the message of every
// failed sign-up.

#include "core/api/http_fixture.h"
#include "features/auth/data/register_repository.h"
#include "features/auth/providers/register_form.h"
#include "support/captured_log.h"
#include "support/fake_sign_up_routes.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QLoggingCategory>
#include <QTcpServer>

#include <optional>

// Runs the sign-up repository, and once the form above it, against a fake server that plays both
// the central API and the tenant. A sub-domain check posts to the central API first; only a 404
// there leads on to a GET on the tenant's own address, and the two answers together give
// available, taken or unknown. Table rows pair a server reply with the expected result, and the
// tests then read the recorded requests to see what was sent. The optional bool is registered as a
// metatype so that it can be a column of these tables.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {
const QString subdomain = QStringLiteral("corner-shop");
// The three results of a check; unknown means that the answer proves neither. They are typed as
// optionals because a row's value must have exactly the type of its column.
const std::optional<bool> available = true;
const std::optional<bool> taken = false;
const std::optional<bool> unknown = std::nullopt;

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    // listen() without a port lets the system choose a free one. Closing the socket leaves a
    // number that refuses connections; port 1 is the fallback when listening fails.
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost))
        return 1;
    // Read before close(), since a server that no longer listens reports port 0.
    const int port = closed.serverPort();
    closed.close();
    return port;
}

// A container whose central API and availability probe are the fake server, or whose
// probe or central API is a port where nothing listens.
struct SignUpFixture : HttpFixture
{
    // The closed variants each move one address only. With ProbeClosed the central API still
    // answers, and with CentralClosed the sign-up itself finds nobody.
    enum class Reach { Server, ProbeClosed, CentralClosed };

    explicit SignUpFixture(Reach reach = Reach::Server)
    {
        TestScopeOptions options;
        // A port of 0 leaves the probe on the fake server.
        options.deployment = FakeSignUp::deployment(server, reach == Reach::ProbeClosed ? closedPort() : 0);
        if (reach == Reach::CentralClosed)
            options.deployment->centralApiUrl = QStringLiteral("https://127.0.0.1:%1/api/central").arg(closedPort());
        // The base class has already made a container. Assigning alone would build the new one
        // while the old still lives, so the old one is destroyed first.
        test.reset();
        test = std::make_unique<TestScope>(std::move(options));
        DeviceInfo::init(scope().preferences());
        // Made here, over the container the body put in place: a member initialiser would
        // run before it and keep the first container, which the body destroys.
        m_repository.emplace(RegisterRepository::Services{.central = scope().centralHttp(),
                                                          .clients = scope().httpClientFactory(),
                                                          .deployment = scope().deploymentSettings()});
    }

    RegisterRepository &repository() { return *m_repository; }

private:
    // Being a member of the derived class, it is destroyed before the base's container, whose
    // services it was given.
    std::optional<RegisterRepository> m_repository;
};

// Signs up with fixed values and waits for the result. The expected request body and the strings
// searched for in the log repeat these values, so change them together.
RegisterResult signUp(RegisterRepository &repository)
{
    return waitForTask(repository.registerTenant(QStringLiteral("Corner Shop"), QStringLiteral("owner@corner.test"),
                                                 QStringLiteral("Sara Ali"), QStringLiteral("pass word 1"), subdomain));
}

} // namespace

class TestRegisterRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subdomainCheck_data()
    {
        QTest::addColumn<FakeReply>("check");
        QTest::addColumn<std::optional<FakeReply>>("probe"); // none: nothing must be probed
        QTest::addColumn<std::optional<bool>>("expected");
        // Turns a JSON text into a reply, so that a row shows the body as the server would send
        // it.
        const auto json = [](int status, const char *body) { return FakeReply::json(status, jsonOf(body)); };
        const std::optional<FakeReply> noProbe;

        QTest::newRow("available true") << json(200, R"({"available": true})") << noProbe << available;
        QTest::newRow("available false") << json(200, R"({"available": false})") << noProbe << taken;
        QTest::newRow("data.available") << json(200, R"({"data": {"available": true}})") << noProbe << available;
        // When both places carry a value, the top-level one wins over the one inside data.
        QTest::newRow("available before data")
            << json(200, R"({"available": false, "data": {"available": true}})") << noProbe << taken;
        // "taken" and "exists" say the opposite of "available", so their value is inverted: false
        // here means available.
        QTest::newRow("taken false") << json(200, R"({"taken": false})") << noProbe << available;
        QTest::newRow("taken true") << json(200, R"({"taken": true})") << noProbe << taken;
        QTest::newRow("exists true") << json(200, R"({"exists": true})") << noProbe << taken;
        QTest::newRow("exists false") << json(200, R"({"exists": false})") << noProbe << available;
        // Only a real boolean counts. A text such as "yes" is not interpreted and leaves the
        // result unknown.
        QTest::newRow("available as text") << json(200, R"({"available": "yes"})") << noProbe << unknown;
        QTest::newRow("list body") << json(200, R"([true])") << noProbe << unknown;
        QTest::newRow("text body") << FakeReply::text(200, "available") << noProbe << unknown;
        QTest::newRow("422 is taken") << json(422, R"({"message": "invalid"})") << noProbe << taken;
        // The status goes before the body: an error reply that claims "available" is not believed.
        QTest::newRow("500 is unknown") << json(500, R"({"available": true})") << noProbe << unknown;
        // For the probe, 200 is the sign of an existing tenant. The 204 below does not count as
        // one, and a 503 settles nothing.
        QTest::newRow("404, tenant answers 200")
            << FakeReply::empty(404) << std::optional(json(200, R"({"name": "x"})")) << taken;
        QTest::newRow("404, tenant answers 204")
            << FakeReply::empty(404) << std::optional(FakeReply::empty(204)) << available;
        QTest::newRow("404, no tenant there")
            << FakeReply::empty(404) << std::optional(FakeReply::empty(404)) << available;
        QTest::newRow("404, tenant fails") << FakeReply::empty(404) << std::optional(FakeReply::empty(503)) << unknown;
    }

    void subdomainCheck()
    {
        QFETCH(FakeReply, check);
        QFETCH(std::optional<FakeReply>, probe);
        SignUpFixture fixture;
        fixture.server.route("POST", FakeSignUp::checkPath, check);
        // Set only for rows that expect a probe; the count below catches a probe that should not
        // have been made.
        if (probe)
            fixture.server.route("GET", FakeSignUp::configPath, *probe);

        // QTEST compares with the current row's value in the named column.
        QTEST(waitForTask(fixture.repository().checkSubdomain(subdomain)), "expected");

        const auto checks = fixture.server.requestsTo(FakeSignUp::checkPath);
        QCOMPARE(checks.size(), 1);
        // The whole body is compared, so an additional member would fail too.
        QCOMPARE(dumped(checks.first().json()), QStringLiteral(R"({"subdomain":"corner-shop"})"));
        const auto probes = fixture.server.requestsTo(FakeSignUp::configPath);
        QCOMPARE(probes.size(), probe ? 1 : 0);
        if (probe) {
            QCOMPARE(probes.first().method, QByteArray("GET"));
            QCOMPARE(probes.first().fullPath, QStringLiteral("/api/v1/config"));
            // A client of its own: none of the JSON clients' headers.
            QVERIFY(!probes.first().header("Content-Type"));
        }
    }

    // The screen's form built with what it signs up through alone: the sub-domain follows the
    // business name; nothing is sent before the terms are accepted; a refusal about the
    // sub-domain shows its box, the sub-domain marked taken.
    void theFormAlone()
    {
        SignUpFixture fixture;
        fixture.server.route(
            "POST", FakeSignUp::registerPath,
            FakeReply::json(422, jsonOf(R"({"errors": {"subdomain": ["The subdomain has already been taken."]}})")));
        RegisterForm form({.central = fixture.scope().centralHttp(),
                           .clients = fixture.scope().httpClientFactory(),
                           .deployment = fixture.scope().deploymentSettings()},
                          nullptr);
        QCOMPARE(form.domainSuffix(), QLatin1Char('.') + fixture.scope().deploymentSettings().serviceBaseDomain());
        // Editing the name schedules an availability check. A minute's delay keeps it from firing
        // during the test.
        form.setDebounceMs(60000);
        // "Corner Shop!" becomes "corner-shop": lower case, the space turned into a hyphen, the
        // exclamation mark dropped.
        form.businessNameEdited(QStringLiteral("Corner Shop!"));
        QCOMPARE(form.subdomain(), subdomain);
        // The sub-domain is not passed, because the form keeps its own from the edit above.
        const auto submit = [&form] {
            waitForTask(form.submitTask(QStringLiteral("Corner Shop"), QStringLiteral("Sara Ali"),
                                        QStringLiteral("owner@corner.test"), QStringLiteral("pass word 1")));
        };
        submit();
        QVERIFY(form.termsMissing());
        QVERIFY(fixture.server.requestsTo(FakeSignUp::registerPath).isEmpty());
        form.setTermsAccepted(true);
        submit();
        QCOMPARE(fixture.server.requestsTo(FakeSignUp::registerPath).size(), 1);
        QCOMPARE(form.errorMessage(), QStringLiteral("The subdomain has already been taken."));
        QVERIFY(form.subdomainBoxShown());
        // No availability check has run, so this state can only come from the refused sign-up.
        QCOMPARE(form.availability(), RegisterForm::Taken);
    }

    void probeAddress()
    {
        FakeTenantServer server;
        // probeUrl() only builds the address, so no request is made and no container is needed.
        QCOMPARE(RegisterRepository::probeUrl(DeploymentSettings(FakeSignUp::deployment(server)), subdomain),
                 QStringLiteral("https://127.0.0.1:%1/api/v1/config").arg(server.port()));
        // The built-in settings: the sub-domain's own host.
        QCOMPARE(RegisterRepository::probeUrl(DeploymentSettings({}), subdomain),
                 QStringLiteral("https://corner-shop.ledrova.app/api/v1/config"));
    }

    // The central API answers 404 and the tenant's address refuses the connection. That counts as
    // no shop there, so the name is available, unlike a tenant that answers with 503.
    void probeOfAHostThatIsNotThere()
    {
        SignUpFixture fixture(SignUpFixture::Reach::ProbeClosed);
        fixture.server.route("POST", FakeSignUp::checkPath, FakeReply::empty(404));
        QCOMPARE(waitForTask(fixture.repository().checkSubdomain(subdomain)), available);
    }

    // The sub-domain becomes part of a host name only when it is a plain label.
    void noProbeForAnUnsafeSubdomain()
    {
        SignUpFixture fixture;
        fixture.server.route("POST", FakeSignUp::checkPath, FakeReply::empty(404));
        // A probe would get 404 here and report available, so the unknown below shows that none
        // was made.
        fixture.server.route("GET", FakeSignUp::configPath, FakeReply::empty(404));
        // Placed in front of the built-in service domain, this text would make evil.example.com
        // the host and push the rest into the query.
        QCOMPARE(waitForTask(fixture.repository().checkSubdomain(QStringLiteral("evil.example.com/x?"))), unknown);
        QVERIFY(fixture.server.requestsTo(FakeSignUp::configPath).isEmpty());
    }

    void signUpOutcome_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("message");
        const auto json = [](int status, const char *body) { return FakeReply::json(status, jsonOf(body)); };
        const QString failed = RegisterRepository::registrationFailedMessage;
        const QString unexpected = RegisterRepository::unexpectedMessage;

        QTest::newRow("created") << json(201, R"({"message": "ok", "data": {"domain": "corner-shop.ledrova.app"}})")
                                 << true << QString();
        // The data member may be absent. If present it must be an object, and its domain a text,
        // as the next two rows show.
        QTest::newRow("empty object") << json(200, "{}") << true << QString();
        QTest::newRow("data not an object") << json(200, R"({"data": []})") << false << unexpected;
        QTest::newRow("domain not a text") << json(200, R"({"data": {"domain": 5}})") << false << unexpected;
        QTest::newRow("success without JSON") << FakeReply::text(200, "done") << false << unexpected;
        // The first field in the order of the document wins, not in the order of the alphabet:
        // "subdomain" stands before "email" here.
        QTest::newRow("first validation message") << json(422, R"({"message": "The given data was invalid.",
                             "errors": {"subdomain": ["The subdomain has already been taken."], "email": ["x"]}})")
                                                  << false << QStringLiteral("The subdomain has already been taken.");
        QTest::newRow("validation message as a number")
            << json(422, R"({"errors": {"code": [42]}})") << false << QStringLiteral("42");
        // Once there is an errors member, the general message is not used as a substitute: "m" is
        // ignored and the fixed failure text shown. The same holds for the empty errors object
        // below.
        QTest::newRow("validation list empty")
            << json(422, R"({"errors": {"email": []}, "message": "m"})") << false << failed;
        QTest::newRow("validation first is null") << json(422, R"({"errors": {"email": [null]}})") << false << failed;
        QTest::newRow("no members in errors") << json(422, R"({"errors": {}, "message": "m"})") << false << failed;
        QTest::newRow("server message") << json(400, R"({"message": "Sign-up is closed"})") << false
                                        << QStringLiteral("Sign-up is closed");
        QTest::newRow("message not a text") << json(400, R"({"message": 7})") << false << failed;
        QTest::newRow("body not JSON") << FakeReply::text(500, "<html>oops</html>", "text/html") << false << failed;
        QTest::newRow("connection dropped")
            << FakeReply::dropConnection() << false << RegisterRepository::noConnectionMessage;
    }

    void signUpOutcome()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, message);
        SignUpFixture fixture;
        fixture.server.route("POST", FakeSignUp::registerPath, reply);

        const RegisterResult result = signUp(fixture.repository());

        QTEST(result.isSuccess, "succeeds");
        // An absent message and an empty one compare equal here, which is what the successful rows
        // expect.
        QCOMPARE(result.message.value_or(QString()), message);
        const auto requests = fixture.server.requestsTo(FakeSignUp::registerPath);
        // Exactly one request, so a failed sign-up must not be repeated by itself.
        QCOMPARE(requests.size(), 1);
        // Compared as text, so the order of the members matters as well as their values.
        QCOMPARE(dumped(requests.first().json()),
                 QStringLiteral(R"({"company_name":"Corner Shop","subdomain":"corner-shop","name":"Sara Ali",)"
                                R"("email":"owner@corner.test","password":"pass word 1"})"));
    }

    void signUpWithoutConnection()
    {
        // A refused connection must give the same message as one dropped in the middle.
        SignUpFixture fixture(SignUpFixture::Reach::CentralClosed);
        const RegisterResult result = signUp(fixture.repository());
        QCOMPARE(result.message.value_or(QString()), RegisterRepository::noConnectionMessage);
    }

    void logLinesCarryNoSecret()
    {
        SignUpFixture fixture;
        fixture.server.route("POST", FakeSignUp::registerPath, FakeReply::json(422, jsonOf(R"({"message": "no"})")));
        // Switches on every ledrova category down to debug level, so that the quieter lines are
        // examined too.
        QLoggingCategory::setFilterRules(QStringLiteral("ledrova.*=true"));
        capturedLines().clear();
        // Captures only while the sign-up runs. The previous handler is put back before the
        // checks, so their own output is not caught.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        signUp(fixture.repository());
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        // Without any captured line the loop below would pass without having checked anything.
        QVERIFY(!capturedLines().isEmpty());
        for (const QString &line : std::as_const(capturedLines())) {
            QVERIFY2(!line.contains(QStringLiteral("owner@corner.test")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("pass word 1")), qPrintable(line));
        }
    }
};

LEDROVA_TEST_MAIN(TestRegisterRepository)

#include "tst_register_repository.moc"
