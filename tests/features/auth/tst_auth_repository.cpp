// Signing in to a tenant against the fake tenant server: the domain, the message of every
// failure, what is stored, the profile, the data of another tenant and the log lines.

#include "app/feature_manifests.h"
#include "core/api/http_fixture.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/database.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "features/auth/auth_module.h"
#include "features/auth/data/auth_repository.h"
#include "support/captured_log.h"
#include "support/fake_sign_in_routes.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTcpServer>

using namespace std::chrono_literals;

namespace {
// Owner of the data that fillAsOtherTenant() writes. It differs from the fake server's domain, so
// a sign-in to that server counts as a change of tenant.
const QString otherTenant = QStringLiteral("other-shop.ledrova.test");

// A fixture whose server knows the default account.
struct SignInFixture : HttpFixture
{
    // The routes are added in the constructor's body, when the inherited server and the account
    // member both exist. A test that wants another answer replaces the route afterwards.
    explicit SignInFixture(double timeScale = 1.0) : HttpFixture(timeScale) { serveSignIn(server, account); }

    // Hands back the running task without waiting for it; loginNow() waits. The account's e-mail
    // and password are read at the moment of the call, so a test may change them between two
    // sign-ins.
    QCoro::Task<LoginResult> login(const QString &domain, ConfirmTenantSwitch confirm = {})
    {
        return scope().module<AuthModule>().repository().login(account.email, account.password, domain,
                                                               std::move(confirm));
    }
    LoginResult loginNow(const QString &domain, ConfirmTenantSwitch confirm = {})
    {
        return waitForTask(login(domain, std::move(confirm)));
    }
    // An empty optional means that nothing is stored under the key; a stored empty text would
    // still count as a value.
    std::optional<QString> stored(const QString &key) { return waitForTask(scope().secureStore().read(key)); }

    FakeSignInAccount account;
};

QString messageOf(const LoginResult &result)
{
    // A missing message gets a text of its own, so a comparison can tell it from an empty message.
    return result.message.value_or(QStringLiteral("<none>"));
}

// The other tenant's data: a role, a product waiting in the queue, a pushed row, a sync
// time and a cached profile.
void fillAsOtherTenant(AppScope &scope, bool withUnsentRow)
{
    // This key decides whose data everything below is. Tests that need the data to belong to the
    // signing-in tenant, or to nobody, overwrite or remove it after this function has run.
    scope.preferences().setText(TenantDataGuard::ownerKey, otherTenant);
    scope.preferences().setText(QStringLiteral("sync_ts_products"), QStringLiteral("2026-12-01T10:00:00Z"));
    scope.preferences().setText(QStringLiteral("sync_ts_orders"), QStringLiteral("2026-12-01T10:00:00Z"));
    AppDatabase &db = scope.appDatabase();
    waitForTask(
        db.into(db.adminRoles())
            .insert(AdminRolesCompanion::insert({.id = QStringLiteral("r1"), .name = QStringLiteral("Other's role")})));
    SyncQueueDao &queue = scope.syncQueueDao();
    const auto request = [](const QString &id) {
        return SyncQueueRequest{.entityType = QStringLiteral("product"),
                                .entityId = id,
                                .operation = QStringLiteral("create"),
                                .endpoint = QStringLiteral("/products"),
                                .method = QStringLiteral("POST"),
                                .payload = QStringLiteral(R"({"name":"Tea"})")};
    };
    waitForTask(queue.enqueue(request(QStringLiteral("p-sent"))));
    // The update has no condition, so it marks all rows then in the queue as completed. The unsent
    // row must therefore be enqueued after it. The queue ends up with one completed row, or with
    // two rows of which one is still waiting.
    waitForTask(db.update(db.syncQueue()).write([] {
        SyncQueueCompanion done;
        done.status = SyncQueueDao::completed;
        return done;
    }()));
    if (withUnsentRow)
        waitForTask(queue.enqueue(request(QStringLiteral("p-unsent"))));
    // The cached name "Other" later shows whether the profile was kept or replaced by the one the
    // server sends.
    waitForTask(scope.currentUserProfile().setFromApiResponse(
        nlohmann::ordered_json::parse(R"({"f_name": "Other", "role_id": 1})")));
}

int rowsIn(AppDatabase &db, const QString &table)
{
    // A table name cannot be bound as a parameter, so it is joined into the statement; the callers
    // pass fixed names or names from the schema. COUNT(*) gives one row even for an empty table,
    // so constFirst() has something to read.
    const auto rows = waitForTask(db.customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table));
    return rows.constFirst().read<qint64>(QStringLiteral("n"));
}

} // namespace

// The tests of the two static domain functions need no server. The others build their own fixture
// for each data row, so a replaced route or a recorded request does not carry over to the next
// row.
class TestAuthRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void domainNormalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare name") << "my-store"
                                   << "my-store.ledrova.app";
        QTest::newRow("spaces and capitals") << "  My-Store \t"
                                             << "my-store.ledrova.app";
        QTest::newRow("full host as typed") << " Shop.Example.COM "
                                            << "shop.example.com";
        QTest::newRow("host and port") << "127.0.0.1:8443"
                                       << "127.0.0.1:8443";
        QTest::newRow("name and port, no dot") << "shop:8443"
                                               << "shop:8443.ledrova.app";
    }

    void domainNormalisation()
    {
        QFETCH(QString, typed);
        // QTEST compares with the data column named by its second argument, so that column is not
        // fetched beforehand.
        QTEST(AuthRepository::normalizeDomain(typed, QStringLiteral("ledrova.app")), "expected");
    }

    void hostNames_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sub-domain") << "my-store.ledrova.app" << true;
        QTest::newRow("address and port") << "127.0.0.1:8443" << true;
        QTest::newRow("highest port") << "shop.test:65535" << true;
        // The ports 0 and 65536 lie just outside the accepted range, and "shop.test:" has a colon
        // without a port. Doubled, leading and trailing dots each leave an empty label. The text
        // with a line break at its end fails on its own account, because in many patterns "$" also
        // matches before a last line break.
        for (const char *bad :
             {"shop.test/evil", "user@evil.test", "evil.test#shop.test", "evil.test?x=shop", "shop test.app",
              "evil.test\\shop", "evil%2etest", "shop.test:", "shop.test:0", "shop.test:65536", "shop.test:80:81",
              "shop..test", ".shop.test", "shop.test.", "شوب.ledrova.app", "shop_1.test", "shop.test\n", ""})
            QTest::newRow(qPrintable(QStringLiteral("refused ") + QString::fromUtf8(bad)))
                << QString::fromUtf8(bad) << false;
    }

    void hostNames()
    {
        QFETCH(QString, domain);
        QTEST(AuthRepository::isHostName(domain), "accepted");
    }

    // Each character that would move the request to another host or path is refused before
    // anything is sent, though the rest names the fake tenant itself.
    void domainThatIsNoHostSendsNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("slash") << ""
                               << "/evil";
        QTest::newRow("at") << "user@"
                            << "";
        QTest::newRow("hash") << ""
                              << "#x";
        QTest::newRow("question mark") << ""
                                       << "?x=1";
        QTest::newRow("inner space") << "a b."
                                     << "";
        QTest::newRow("backslash") << ""
                                   << "\\x";
    }

    void domainThatIsNoHostSendsNothing()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        SignInFixture fixture;
        // The real domain of the fake server stands between the two parts. With "user@" in front,
        // a URL parser would take that as user information and still reach the fake server, so a
        // request that was sent would be recorded there. That is why the empty request list below
        // proves something.
        const LoginResult result = fixture.loginNow(before + fixture.server.domain() + after);
        QVERIFY(!result.isSuccess);
        QCOMPARE(messageOf(result), QString::fromLatin1(AuthRepository::serverNotFoundMessage));
        QVERIFY(fixture.server.requests().isEmpty());
        QVERIFY(!fixture.auth().isSignedIn());
    }

    void failedSignInMessages_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        // The text of a failed answer is shown to the user when it has fewer than 100 characters:
        // 99 pass through unchanged, while 100 characters or none give the general message.
        const QString text99(99, QLatin1Char('e'));
        QTest::newRow("401 with a message")
            << FakeReply::json(401, {{"message", "Wrong password"}}) << "Wrong password";
        QTest::newRow("401 empty") << FakeReply::empty(401) << "Invalid credentials";
        // An empty message, or one that is not a text as in the 422 row below, counts as no
        // message, and the fixed text for refused credentials takes its place.
        QTest::newRow("401 empty message") << FakeReply::json(401, {{"message", ""}}) << "Invalid credentials";
        QTest::newRow("422 with a message")
            << FakeReply::json(422, {{"message", "The email field is required."}}) << "The email field is required.";
        QTest::newRow("422 message not a text") << FakeReply::json(422, {{"message", 5}}) << "Invalid credentials";
        // For a 404 the server's own message is dropped in favour of the hint about the domain.
        QTest::newRow("404") << FakeReply::json(404, {{"message", "No such tenant"}})
                             << "Server not found. Check your tenant domain.";
        QTest::newRow("500 text of 99") << FakeReply::text(500, text99.toUtf8()) << text99;
        QTest::newRow("500 text of 100") << FakeReply::text(500, QByteArray(100, 'e')) << "Login failed";
        QTest::newRow("500 empty text") << FakeReply::text(500, "") << "Login failed";
        QTest::newRow("503 with a message")
            << FakeReply::json(503, {{"message", "Down for maintenance"}}) << "Down for maintenance";
        QTest::newRow("429 without a message") << FakeReply::json(429, {{"error", 1}}) << "Login failed";
        // A 200 alone is no sign-in: without a token that is a text, the answer is treated as an
        // unexpected error.
        QTest::newRow("200 without token") << FakeReply::json(200, {{"user", 1}}) << "An unexpected error occurred";
        QTest::newRow("200 token not a text") << FakeReply::json(200, {{"token", 5}}) << "An unexpected error occurred";
        QTest::newRow("200 a list") << FakeReply::json(200, nlohmann::ordered_json::array({1}))
                                    << "An unexpected error occurred";
        QTest::newRow("200 plain text") << FakeReply::text(200, "token") << "An unexpected error occurred";
        QTest::newRow("connection dropped") << FakeReply::dropConnection() << "No internet connection";
        // A dropped connection counts as no connection, but a server that accepts the request and
        // stays silent runs into the receive time-out and gives the general message.
        QTest::newRow("no answer") << FakeReply::noAnswer() << "Login failed";
    }

    // None of them stores anything, and none is sent twice (a 429 neither).
    void failedSignInMessages()
    {
        QFETCH(FakeReply, reply);
        // The scale shortens the waits: 0.3 s at 0.02 corresponds to 15 s at full length, which
        // the row without an answer would otherwise have to sit through.
        SignInFixture fixture(0.02); // a receive time-out of 0.3 s
        // Replaces the answer that the fixture's constructor has set up for this path, so it has
        // to come after the fixture is built.
        fixture.server.route("POST", QStringLiteral("/login"), reply);
        const LoginResult result = fixture.loginNow(fixture.server.domain());
        QVERIFY(!result.isSuccess);
        QTEST(messageOf(result), "message");
        QCOMPARE(fixture.server.requestsTo(QStringLiteral("/login")).size(), 1);
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/profile")).isEmpty());
        QVERIFY(!fixture.auth().isSignedIn());
        QVERIFY(!fixture.stored(AuthNotifier::tokenKey));
        QVERIFY(!fixture.stored(AuthNotifier::tenantDomainKey));
    }

    void hostThatDoesNotAnswerIsNoConnection()
    {
        SignInFixture fixture;
        // Listening and closing again yields a port number from the system on which nobody listens
        // any more. The connection is then refused at once instead of waiting for a time-out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        const LoginResult result = fixture.loginNow(QStringLiteral("127.0.0.1:%1").arg(port));
        QCOMPARE(messageOf(result), QString::fromLatin1(AuthRepository::noConnectionMessage));
    }

    // A domain whose name does not resolve: the shop's server was not found while the device
    // has a network, no connection without one; in the active language.
    void hostThatDoesNotResolve_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("message");
        QTest::newRow("online") << "en" << true << "The shop's server was not found";
        QTest::newRow("online, Arabic") << "ar" << true << "لم يُعثر على خادم المتجر";
        QTest::newRow("offline") << "en" << false << "No internet connection";
        QTest::newRow("offline, Arabic") << "ar" << false << "لا يوجد اتصال بالإنترنت";
    }
    void hostThatDoesNotResolve()
    {
        QFETCH(QString, language);
        QFETCH(bool, online);
        SignInFixture fixture;
        // The returned reference is not used. The call comes before setLocale(), so that the
        // installer is there when the language changes and the message comes out translated.
        fixture.scope().languageInstaller();
        fixture.scope().locale().setLocale(language);
        // An empty report takes the device offline. The online rows report nothing, because the
        // fixture counts as connected from the start.
        if (!online)
            fixture.test->connectivity().report({});
        // The ending ".invalid" is reserved and does not resolve in the public name system. The
        // name contains a dot, so no suffix is added to it.
        QTEST(messageOf(fixture.loginNow(QStringLiteral("no-such-shop.invalid"))), "message");
    }

    void signInStoresTheTenantAndReadsTheProfile()
    {
        SignInFixture fixture;
        const LoginResult result =
            fixture.loginNow(QStringLiteral("  ") + fixture.server.domain() + QStringLiteral(" "));
        QVERIFY(result.isSuccess);
        QVERIFY(!result.message);

        const RecordedRequest login = fixture.server.requestsTo(QStringLiteral("/login")).constFirst();
        QCOMPARE(login.method, "POST");
        // The body is compared as text, so the order of the members counts and an additional
        // member would fail the test.
        QCOMPARE(dumped(login.json()), QStringLiteral(R"({"email":"owner@shop.test","password":"secret-pass-1"})"));
        // The sign-in request goes out without a token or a device id. The token from its answer
        // first appears on the profile request, so it has to be in place before the profile is
        // read.
        QVERIFY(!login.header("Authorization"));
        QCOMPARE(login.header("Accept"), "application/json");
        QCOMPARE(login.header("Content-Type"), "application/json");
        QVERIFY(!login.header("X-Device-Id"));
        const RecordedRequest profile = fixture.server.requestsTo(QStringLiteral("/profile")).constFirst();
        QCOMPARE(profile.header("Authorization"), "Bearer " + fixture.account.token.toUtf8());

        QVERIFY(fixture.auth().isSignedIn());
        QCOMPARE(fixture.auth().state().tenantDomain, fixture.server.domain());
        QCOMPARE(fixture.stored(AuthNotifier::tokenKey), fixture.account.token);
        QCOMPARE(fixture.stored(AuthNotifier::tenantDomainKey), fixture.server.domain());
        const CurrentUserProfile &user = fixture.scope().currentUserProfile().profile();
        QCOMPARE(user.name, QStringLiteral("Mona Haddad"));
        QVERIFY(user.hasPermission(ModulePermission::pos));
        // One permission that the account holds and one that it lacks: a profile that granted
        // everything, or nothing, would fail one of the two checks.
        QVERIFY(!user.hasPermission(ModulePermission::product));
        // The sign-in records the tenant as owner of the local data; the next sign-in is compared
        // with this entry.
        QCOMPARE(fixture.scope().preferences().optionalText(TenantDataGuard::ownerKey), fixture.server.domain());
    }

    // The user is signed in all the same; the first full sync reads the profile again.
    void profileThatFailsStillSignsIn_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("500") << FakeReply::text(500, "boom");
        // The first name in this answer is valid, but the role id is not. The test expects an
        // untouched default profile, so an answer with one bad member must not be taken over in
        // part.
        QTest::newRow("role id a text") << FakeReply::json(200, {{"role_id", "2"}, {"f_name", "Mona"}});
        QTest::newRow("not an object") << FakeReply::json(200, nlohmann::ordered_json::array());
    }

    void profileThatFailsStillSignsIn()
    {
        QFETCH(FakeReply, reply);
        SignInFixture fixture;
        fixture.server.route("GET", QStringLiteral("/profile"), reply);
        const LoginResult result = fixture.loginNow(fixture.server.domain());
        QVERIFY(result.isSuccess);
        QVERIFY(fixture.auth().isSignedIn());
        QCOMPARE(fixture.scope().currentUserProfile().profile(), CurrentUserProfile());
    }

    // The server has issued the token: a store that cannot keep it signs in for this run, and
    // the user is told the sign-in will not outlive it.
    void secureStoreThatFailsSignsInForTheRun()
    {
        SignInFixture fixture;
        // The spy has to be connected before the sign-in, since it records just the signals sent
        // after its creation.
        QSignalSpy notKept(&fixture.auth(), &AuthNotifier::signInNotKept);
        fixture.test->secureStore().setFailing(true);
        // Announced before the sign-in, because the expectation must exist when the warning
        // arrives. The test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^AuthNotifier: the sign-in could not be stored"_qs));
        const LoginResult result = fixture.loginNow(fixture.server.domain());
        QVERIFY(result.isSuccess);
        QVERIFY(fixture.auth().isSignedIn());
        QCOMPARE(fixture.auth().state().tenantDomain, std::optional<QString>(fixture.server.domain()));
        QCOMPARE(notKept.size(), 1);
        // The store works again before it is searched, so that its failure cannot be the reason
        // why the token is not found.
        fixture.test->secureStore().setFailing(false);
        QVERIFY(!fixture.test->secureStore().contains(AuthNotifier::tokenKey));
    }

    // Neither the e-mail, the password nor the token reaches a log line, in success and in
    // failure, with every category of the application on.
    void logLinesCarryNoSecrets()
    {
        SignInFixture fixture;
        // Filter rules and the message handler hold for the whole process, so both are put back
        // below before anything is checked.
        QLoggingCategory::setFilterRules(QStringLiteral("ledrova.*=true"));
        capturedLines().clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const LoginResult success = fixture.loginNow(fixture.server.domain());
        // Signs out so that the next sign-in starts afresh; that one gets a 401 for its profile
        // and is still expected to succeed.
        waitForTask(fixture.auth().logout());
        fixture.server.route("GET", QStringLiteral("/profile"), FakeReply::json(401, {{"message", "no"}}));
        const LoginResult profileFails = fixture.loginNow(fixture.server.domain());
        fixture.account.password = QStringLiteral("wrong-pass-9");
        // The server gets a new default account and so expects the default password, while the
        // fixture signs in with the changed one. This makes the third sign-in the refused one.
        serveSignIn(fixture.server, FakeSignInAccount{});
        const LoginResult refused = waitForTask(fixture.scope().module<AuthModule>().repository().login(
            fixture.account.email, fixture.account.password, fixture.server.domain()));
        // The handler is restored before the first check: a check that fails returns from the
        // function at once and would leave the capturing handler installed for the tests that
        // follow.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        QVERIFY(success.isSuccess && profileFails.isSuccess && !refused.isSuccess);
        // Guards the loop below, which would pass without looking at anything if no lines had been
        // captured.
        QVERIFY(capturedLines().size() >= 4);
        for (const QString &line : std::as_const(capturedLines())) {
            // Both passwords are written out because account.password was overwritten above and no
            // longer holds the first one.
            for (const QString &secret : {fixture.account.email, QStringLiteral("secret-pass-1"),
                                          QStringLiteral("wrong-pass-9"), fixture.account.token})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    void sameTenantKeepsItsData()
    {
        SignInFixture fixture;
        fillAsOtherTenant(fixture.scope(), true);
        // Overwrites the owner after the fill, so the data, including its unsent row, belongs to
        // the tenant that signs in. With the same owner no question is expected.
        fixture.scope().preferences().setText(TenantDataGuard::ownerKey, fixture.server.domain());
        bool asked = false;
        const LoginResult result = fixture.loginNow(fixture.server.domain(), [&asked](TenantSwitch) {
            // The callback would agree to the switch. If it were asked by mistake, the flag would
            // show it, and the row counts below would reveal the dropped data.
            asked = true;
            return []() -> QCoro::Task<bool> { co_return true; }();
        });
        QVERIFY(result.isSuccess);
        QVERIFY(!asked);
        AppDatabase &db = fixture.scope().appDatabase();
        // One completed and one unsent row: the completed one is kept as well when the tenant
        // stays the same.
        QCOMPARE(rowsIn(db, QStringLiteral("sync_queue")), 2);
        QCOMPARE(rowsIn(db, QStringLiteral("admin_roles")), 1);
        QVERIFY(fixture.scope().preferences().contains(QStringLiteral("sync_ts_products")));
    }

    // A device whose data has no recorded tenant (filled before the record existed) keeps it
    // for the first tenant that signs in.
    void firstSignInClaimsTheData()
    {
        SignInFixture fixture;
        fillAsOtherTenant(fixture.scope(), true);
        // With the key removed the data has no owner. No callback is passed to the sign-in, so if
        // this were treated as a switch, the unsent row would make it fail, as in the last test.
        fixture.scope().preferences().remove(TenantDataGuard::ownerKey);
        QVERIFY(fixture.loginNow(fixture.server.domain()).isSuccess);
        QCOMPARE(rowsIn(fixture.scope().appDatabase(), QStringLiteral("sync_queue")), 2);
        QCOMPARE(fixture.scope().preferences().optionalText(TenantDataGuard::ownerKey), fixture.server.domain());
    }

    // Another tenant: with every change pushed the data goes without a question; with
    // unsent changes the user is asked, and only a confirmation drops them.
    void switchingTenants_data()
    {
        QTest::addColumn<bool>("unsentRow");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("signedIn");
        // The answer in this row would be a refusal, yet the sign-in succeeds, because without
        // unsent rows nobody is asked.
        QTest::newRow("everything pushed") << false << false << true;
        QTest::newRow("unsent, confirmed") << true << true << true;
        QTest::newRow("unsent, refused") << true << false << false;
    }

    void switchingTenants()
    {
        QFETCH(bool, unsentRow);
        QFETCH(bool, confirm);
        QFETCH(bool, signedIn);
        SignInFixture fixture;
        AppScope &scope = fixture.scope();
        fillAsOtherTenant(scope, unsentRow);
        // The language is a setting of the device and not the tenant's data, so it is expected to
        // survive the switch as well as the refusal.
        scope.preferences().setText(QStringLiteral("locale"), QStringLiteral("ar"));
        const QString databaseFile = QDir(fixture.test->documentsDir()).filePath(AppDatabase::fileName);
        QVERIFY(QFile::exists(databaseFile));

        QList<TenantSwitch> questions;
        const LoginResult result = fixture.loginNow(fixture.server.domain(), [&](TenantSwitch change) {
            questions.append(change);
            // The answer is passed as a parameter and not captured. The inner lambda is a
            // temporary that is gone once the call returns, and captures live in it, while
            // parameters are copied into the coroutine's own frame and are still there when it
            // resumes.
            return [](bool answer) -> QCoro::Task<bool> { co_return answer; }(confirm);
        });

        QCOMPARE(result.isSuccess, signedIn);
        QCOMPARE(questions.size(), unsentRow ? 1 : 0);
        if (unsentRow) {
            QCOMPARE(questions[0].ownerDomain, otherTenant);
            QCOMPARE(questions[0].newDomain, fixture.server.domain());
            // The queue holds two rows at this point, but the completed one is not counted as
            // unsent.
            QCOMPARE(questions[0].unsentRows, 1);
        }
        AppDatabase &db = scope.appDatabase();
        Preferences &preferences = scope.preferences();
        QCOMPARE(preferences.text(QStringLiteral("locale")), QStringLiteral("ar"));
        if (signedIn) {
            QCOMPARE(fixture.stored(AuthNotifier::tenantDomainKey), fixture.server.domain());
            // Walks through the tables of the whole schema, built from the feature manifests, so a
            // table that a feature adds later is checked without a change here.
            for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests()))
                QCOMPARE(rowsIn(db, table->tableName()), 0);
            QVERIFY(!preferences.contains(QStringLiteral("sync_ts_products")));
            QVERIFY(!preferences.contains(QStringLiteral("sync_ts_orders")));
            QCOMPARE(preferences.optionalText(TenantDataGuard::ownerKey), fixture.server.domain());
            // The cached name "Other" has given way to the profile read from the new tenant.
            QCOMPARE(scope.currentUserProfile().profile().name, QStringLiteral("Mona Haddad"));
            // The checks below this branch apply to the refused switch alone.
            return;
        }
        // Refused: still signed out, and the other tenant's data exactly as it was.
        QVERIFY(messageOf(result).contains(otherTenant));
        QVERIFY(!fixture.auth().isSignedIn());
        QVERIFY(!fixture.stored(AuthNotifier::tokenKey));
        // Both queue rows are still there, the completed one and the unsent one; a refusal does
        // not tidy up either.
        QCOMPARE(rowsIn(db, QStringLiteral("sync_queue")), 2);
        QCOMPARE(rowsIn(db, QStringLiteral("admin_roles")), 1);
        QVERIFY(preferences.contains(QStringLiteral("sync_ts_products")));
        QCOMPARE(preferences.optionalText(TenantDataGuard::ownerKey), otherTenant);
        QCOMPARE(scope.currentUserProfile().profile().name, QStringLiteral("Other"));
        // The refusal comes before the profile is requested, so the other tenant's cached profile
        // cannot be overwritten by the new one.
        QVERIFY(fixture.server.requestsTo(QStringLiteral("/profile")).isEmpty());
    }

    // Without anyone to ask, unsent changes are kept and the sign-in refused.
    void switchWithoutAQuestionKeepsUnsentChanges()
    {
        SignInFixture fixture;
        fillAsOtherTenant(fixture.scope(), true);
        // The confirm argument is left at its default, an empty callback. With an unsent row
        // waiting, this counts as a refusal and not as consent.
        const LoginResult result = fixture.loginNow(fixture.server.domain());
        QVERIFY(!result.isSuccess);
        QCOMPARE(rowsIn(fixture.scope().appDatabase(), QStringLiteral("sync_queue")), 2);
    }
};

LEDROVA_TEST_MAIN(TestAuthRepository)
#include "tst_auth_repository.moc"
