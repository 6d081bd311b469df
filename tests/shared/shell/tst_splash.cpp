// Where the splash goes and when: after the minimum wait, once the stored sign-in and the
// stored language have loaded, exactly once, on the container's scheduler.

#include "core/auth/auth_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/file_secure_store.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_entry_points.h"
#include "features/splash/providers/splash_navigator.h"
#include "support/manual_scheduler.h"
#include "support/slow_secure_store.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {
// Checks the splash with two separate clocks: the stores load on the real event loop, while the
// minimum wait runs on a scheduler the test advances by hand. Each case can therefore choose which
// finishes first. A fixture seeds the stores, counts full syncs and records location changes; a
// navigator is then built on its scope, started, and judged by route name and counts. One case
// builds the navigator from separate services instead of a container. Cases either wait for the
// loads and then advance time, or advance first so that a load ends late.
QCoro::Task<> countedSync(int *count)
{
    // A QCoro task starts running when it is called, so the count rises even if the caller never
    // awaits the result.
    ++*count;
    co_return;
}

// A container whose secure store and preferences hold what a previous run left, and which
// counts the full syncs started.
class SplashFixture
{
public:
    // An absent optional leaves its key unwritten, while a present one is written whatever text it
    // holds. The store is a parameter so that a case can supply a slow one or one backed by a
    // file.
    explicit SplashFixture(std::optional<QString> token, std::optional<QString> domain, std::optional<QString> language,
                           std::shared_ptr<SecureStore> store = std::make_shared<InMemorySecureStore>())
    {
        TestScopeOptions options;
        options.secureStore = store;
        test = std::make_unique<TestScope>(std::move(options));
        // Each write is awaited to its end, so the sign-in is in the store before the constructor
        // returns and a navigator can be started.
        if (token)
            waitFor(store->write(AuthNotifier::tokenKey, *token));
        if (domain)
            waitFor(store->write(AuthNotifier::tenantDomainKey, *domain));
        if (language)
            scope().preferences().setText(LocaleNotifier::preferenceKey, *language);
        // The lambda holds this fixture's address, so a fixture must stay where it was
        // constructed.
        scope().syncEntryPoints().setFullSync([this] { return countedSync(&fullSyncs); });
        // The spy is attached last, so its count covers only what happens after the set-up.
        locationChanges = std::make_unique<QSignalSpy>(&scope().router(), &Router::locationChanged);
    }

    static void waitFor(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

    AppScope &scope() { return test->scope(); }
    QString routeName() { return scope().router().routeName(); }
    // Loaded means that reading has ended, not that something was found: this also becomes true
    // with nothing stored.
    bool storesLoaded() { return !scope().authNotifier().isLoading() && scope().locale().isLoaded(); }

    std::unique_ptr<TestScope> test;
    int fullSyncs = 0;
    // Declared after the scope, so the spy is destroyed before the router it watches.
    std::unique_ptr<QSignalSpy> locationChanges;
};
} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot with the same name before it.
class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the order of the decisions. A missing language wins over everything, so a full
    // sign-in without one still gives language-picker; after that, token and domain must both be
    // present for dashboard, and either one alone gives login.
    void navigatesOnceAtTheMinimumWait_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<QString>("route");
        // A typed empty optional is needed because the value streamed into a row must have exactly
        // the column's type, which a bare std::nullopt does not.
        const std::optional<QString> none;
        const std::optional<QString> token = QStringLiteral("t-1");
        const std::optional<QString> domain = QStringLiteral("shop.ledrova.app");
        const std::optional<QString> english = QStringLiteral("en");
        const std::optional<QString> arabic = QStringLiteral("ar");
        QTest::newRow("signed in") << token << domain << english << "dashboard";
        QTest::newRow("signed in, Arabic") << token << domain << arabic << "dashboard";
        QTest::newRow("empty token and domain count as present")
            << std::optional<QString>(QString()) << std::optional<QString>(QString()) << english << "dashboard";
        QTest::newRow("token without domain") << token << none << english << "login";
        QTest::newRow("domain without token") << none << domain << english << "login";
        QTest::newRow("nothing stored") << none << none << english << "login";
        QTest::newRow("no language, signed in") << token << domain << none << "language-picker";
        QTest::newRow("no language, nothing stored") << none << none << none << "language-picker";
    }

    void navigatesOnceAtTheMinimumWait()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<QString>, domain);
        QFETCH(std::optional<QString>, language);
        QFETCH(QString, route);
        SplashFixture fixture(token, domain, language);
        SplashNavigator navigator(fixture.scope(), nullptr);
        navigator.start();
        // Waiting here turns the event loop but leaves the manual scheduler at zero, so the loads
        // finish without using up any of the minimum wait.
        QTRY_VERIFY(fixture.storesLoaded());

        // Stopping 1 ms short and then adding that 1 ms pins the boundary: still on the splash
        // just before it, gone exactly at it.
        fixture.test->scheduler().advance(SplashNavigator::minimumWait - 1ms);
        QCOMPARE(fixture.routeName(), QStringLiteral("splash"));
        fixture.test->scheduler().advance(1ms);
        // No event loop turn comes between the advance and this check, so the navigation has to
        // happen inside the advance itself.
        QCOMPARE(fixture.routeName(), route);
        QCOMPARE(fixture.fullSyncs, route == QLatin1String("dashboard") ? 1 : 0);

        // Later changes of either store do not navigate again.
        fixture.scope().locale().setLocale(QStringLiteral("ar"));
        SplashFixture::waitFor(
            fixture.scope().authNotifier().setAuth(QStringLiteral("other.app"), QStringLiteral("t-2")));
        fixture.test->scheduler().advance(10s);
        // The one change is the departure from the splash. In the row with nothing stored, for
        // example, setting a language and signing in afterwards must leave the route at
        // language-picker.
        QCOMPARE(fixture.locationChanges->count(), 1);
        QCOMPARE(fixture.routeName(), route);
    }

    // Built with its services alone: once both stores have loaded it goes at the minimum wait,
    // starting a full sync only for a stored sign-in.
    void aloneItGoesAtTheMinimumWait_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("route");
        QTest::newRow("signed in") << true << QStringLiteral("dashboard");
        QTest::newRow("signed out") << false << QStringLiteral("login");
    }
    void aloneItGoesAtTheMinimumWait()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, route);
        QTemporaryDir folder;
        Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
        preferences.setText(LocaleNotifier::preferenceKey, QStringLiteral("en"));
        auto store = std::make_shared<InMemorySecureStore>();
        if (signedIn) {
            SplashFixture::waitFor(store->write(AuthNotifier::tokenKey, QStringLiteral("t-1")));
            SplashFixture::waitFor(store->write(AuthNotifier::tenantDomainKey, QStringLiteral("shop.ledrova.app")));
        }
        AuthNotifier auth(store);
        LocaleNotifier locale(preferences, {});
        Router router([](const QString &) { return true; });
        SyncEntryPoints sync;
        int fullSyncs = 0;
        sync.setFullSync([&fullSyncs] { return countedSync(&fullSyncs); });
        ManualScheduler scheduler;
        // The navigator is declared after the services it is given, so it is destroyed before
        // them.
        SplashNavigator navigator(
            {.scheduler = scheduler, .auth = auth, .locale = locale, .router = router, .sync = sync}, nullptr);
        navigator.start();
        QTRY_VERIFY(!auth.isLoading() && locale.isLoaded());
        scheduler.advance(SplashNavigator::minimumWait - 1ms);
        QVERIFY(!navigator.hasNavigated());
        scheduler.advance(1ms);
        QVERIFY(navigator.hasNavigated());
        QCOMPARE(router.routeName(), route);
        QCOMPARE(fullSyncs, signedIn ? 1 : 0);
    }

    // The sign-in store answers after the minimum wait: the splash goes as soon as it does.
    void lateSignInLoad()
    {
        auto store = std::make_shared<SlowSecureStore>();
        SplashFixture fixture(QStringLiteral("t-1"), QStringLiteral("shop.ledrova.app"), QStringLiteral("en"), store);
        SplashNavigator navigator(fixture.scope(), nullptr);
        navigator.start();
        // The whole wait passes without an event loop turn, so the sign-in load is still pending
        // when the time is up.
        fixture.test->scheduler().advance(SplashNavigator::minimumWait);
        // Guards the premise: had the load already ended, the case would no longer test a late
        // one.
        QVERIFY(fixture.scope().authNotifier().isLoading());
        QCOMPARE(fixture.routeName(), QStringLiteral("splash"));

        // Time is not advanced again, so only the end of the load can trigger this navigation.
        QTRY_COMPARE(fixture.routeName(), QStringLiteral("dashboard"));
        QCOMPARE(fixture.fullSyncs, 1);
        QCOMPARE(fixture.locationChanges->count(), 1);
    }

    // No language is stored, so its loading ends without a change of the language; ending
    // after the minimum wait must still lead on.
    void lateLanguageLoad()
    {
        SplashFixture fixture(QStringLiteral("t-1"), QStringLiteral("shop.ledrova.app"), std::nullopt);
        SplashNavigator navigator(fixture.scope(), nullptr);
        navigator.start();
        // The language is read on the next turn of the event loop, which has not come yet.
        fixture.test->scheduler().advance(SplashNavigator::minimumWait);
        QVERIFY(!fixture.scope().locale().isLoaded());
        QCOMPARE(fixture.routeName(), QStringLiteral("splash"));

        QTRY_COMPARE(fixture.routeName(), QStringLiteral("language-picker"));
        QCOMPARE(fixture.fullSyncs, 0);
        // The sign-in did load, so it was the missing language alone that led to the picker and
        // held back the full sync.
        QVERIFY(fixture.scope().authNotifier().isSignedIn());
    }

    // Destroying the navigator must drop its pending wait, so that nothing fires later on the
    // scheduler that outlives it.
    void aSplashLeftEarlyNavigatesNowhere()
    {
        SplashFixture fixture(QStringLiteral("t-1"), QStringLiteral("shop.ledrova.app"), QStringLiteral("en"));
        auto navigator = std::make_unique<SplashNavigator>(fixture.scope(), nullptr);
        navigator->start();
        // With both stores loaded, the minimum wait is the only thing still holding the navigator
        // back.
        QTRY_VERIFY(fixture.storesLoaded());
        // This step must stay shorter than the minimum wait, and the 6 s reached in all must cover
        // it, or the case proves nothing.
        fixture.test->scheduler().advance(1s);
        navigator.reset();
        fixture.test->scheduler().advance(5s);
        QCOMPARE(fixture.routeName(), QStringLiteral("splash"));
        QCOMPARE(fixture.fullSyncs, 0);
    }

    // Without a keychain service the sign-in is kept in the user's file: the next start,
    // with no server to ask, opens the shell on the stored data.
    void aSignInKeptInTheFileOpensTheShellAfterARestart()
    {
        QTemporaryDir config;
        const QString file = config.filePath(QStringLiteral("sign_in.json"));
        // Each call builds a new store on the same path, so the second run can get the sign-in
        // only from the file, not from memory shared with the first.
        const auto fileStore = [&file] { return std::make_shared<FileSecureStore>(file, AuthNotifier::tokenKey); };
        {
            // No token or domain is seeded; the sign-in reaches the file through setAuth. The
            // enclosing block destroys this run before the next one opens the file.
            SplashFixture firstRun(std::nullopt, std::nullopt, QStringLiteral("en"), fileStore());
            QTRY_VERIFY(firstRun.storesLoaded());
            SplashFixture::waitFor(
                firstRun.scope().authNotifier().setAuth(QStringLiteral("shop.ledrova.app"), QStringLiteral("t-1")));
        }
        // The language is seeded afresh, but the sign-in is again left out, so reaching dashboard
        // depends on what the first run saved.
        SplashFixture restarted(std::nullopt, std::nullopt, QStringLiteral("en"), fileStore());
        SplashNavigator navigator(restarted.scope(), nullptr);
        navigator.start();
        QTRY_VERIFY(restarted.storesLoaded());
        restarted.test->scheduler().advance(SplashNavigator::minimumWait);
        QCOMPARE(restarted.routeName(), QStringLiteral("dashboard"));
        QCOMPARE(restarted.scope().authNotifier().state().tenantDomain, QStringLiteral("shop.ledrova.app"));
    }
};

LEDROVA_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
