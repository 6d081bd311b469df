#include "core/auth/auth_notifier.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/keychain_secure_store.h"
#include "support/slow_secure_store.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>

namespace {
const QString tokenKey = AuthNotifier::tokenKey;
const QString domainKey = AuthNotifier::tenantDomainKey;

std::optional<QString> stored(InMemorySecureStore &store, const QString &key)
{
    return runTask(store.read(key)).value.value_or(std::nullopt);
}

int keychainNotices = 0;
QtMessageHandler previousHandler = nullptr;
void countKeychainNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("SecureStore: no keychain service")))
        ++keychainNotices;
    else
        previousHandler(type, context, message);
}
} // namespace

class TestAuthNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedSignInLoadsAsItIs_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<std::optional<QString>>("domain");
        QTest::newRow("nothing stored") << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("both") << std::optional<QString>(u"t1"_qs) << std::optional<QString>(u"shop.ledrova.app"_qs);
        QTest::newRow("token only") << std::optional<QString>(u"t1"_qs) << std::optional<QString>();
        QTest::newRow("domain only") << std::optional<QString>() << std::optional<QString>(u"shop.ledrova.app"_qs);
        QTest::newRow("empty texts count") << std::optional<QString>(QString()) << std::optional<QString>(QString());
    }

    void storedSignInLoadsAsItIs()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<QString>, domain);
        TestScope test;
        if (token)
            QVERIFY(runTask(test.secureStore().write(tokenKey, *token)).succeeded());
        if (domain)
            QVERIFY(runTask(test.secureStore().write(domainKey, *domain)).succeeded());

        const AuthState &state = test.scope().authNotifier().state();
        QTRY_VERIFY(!state.isLoading);
        QCOMPARE(state.token, token);
        QCOMPARE(state.tenantDomain, domain);
        QCOMPARE(test.scope().authNotifier().isSignedIn(), token.has_value() && domain.has_value());
    }

    void signInRenewalAndSignOutKeepStoreAndStateTogether()
    {
        TestScope test;
        AuthNotifier &auth = test.scope().authNotifier();
        QSignalSpy changes(&auth, &AuthNotifier::stateChanged);

        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"first"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"first"_qs, u"shop.ledrova.app"_qs, false}));
        QCOMPARE(stored(test.secureStore(), tokenKey), std::optional<QString>(u"first"_qs));
        QCOMPARE(stored(test.secureStore(), domainKey), std::optional<QString>(u"shop.ledrova.app"_qs));

        QVERIFY(runTask(auth.updateToken(u"second"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"second"_qs, u"shop.ledrova.app"_qs, false}));
        QCOMPARE(stored(test.secureStore(), tokenKey), std::optional<QString>(u"second"_qs));

        QVERIFY(runTask(auth.logout()).succeeded());
        QCOMPARE(auth.state(), (AuthState{std::nullopt, std::nullopt, false}));
        QVERIFY(!test.secureStore().contains(tokenKey));
        QVERIFY(!test.secureStore().contains(domainKey));
        QCOMPARE(changes.size(), 3);
    }

    void failingStoreLeavesTheStateAsItWas()
    {
        TestScope test;
        AuthNotifier &auth = test.scope().authNotifier();
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"first"_qs)).succeeded());
        const AuthState before = auth.state();
        test.secureStore().setFailing(true);

        QVERIFY(runTask(auth.setAuth(u"other.ledrova.app"_qs, u"x"_qs)).errorAs<SecureStoreError>());
        QVERIFY(runTask(auth.updateToken(u"x"_qs)).errorAs<SecureStoreError>());
        QVERIFY(runTask(auth.logout()).errorAs<SecureStoreError>());
        QCOMPARE(auth.state(), before);
    }

    void unreadableStoreStillEndsLoading()
    {
        TestScope test;
        test.secureStore().setFailing(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^AuthNotifier: could not read the stored sign-in"_qs));
        const AuthState &state = test.scope().authNotifier().state();
        QTRY_VERIFY(!state.isLoading);
        QVERIFY(!state.token && !state.tenantDomain);
    }

    void slowFirstReadDoesNotUndoASignIn()
    {
        auto store = std::make_shared<SlowSecureStore>();
        QVERIFY(runTask(store->write(tokenKey, u"stale"_qs)).succeeded());
        AuthNotifier auth(store);
        QVERIFY(auth.isLoading());
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"fresh"_qs)).succeeded());
        QVERIFY(!auth.isLoading());
        QTRY_COMPARE(store->finishedReads, 2);
        QCoreApplication::processEvents();
        QCOMPARE(auth.state(), (AuthState{u"fresh"_qs, u"shop.ledrova.app"_qs, false}));
    }

    void missingKeychainKeepsValuesInMemoryAndSaysSoOnce()
    {
        KeychainSecureStore store(u"Ledrova POS test probe"_qs);
        keychainNotices = 0;
        previousHandler = qInstallMessageHandler(countKeychainNotices);
        const auto probe = runTask(store.read(u"probe"_qs));
        if (!store.keptInMemory()) {
            qInstallMessageHandler(previousHandler);
            QSKIP("a keychain service runs here; the fallback is not reachable");
        }
        QVERIFY(probe.succeeded());
        QCOMPARE(*probe.value, std::optional<QString>());
        QVERIFY(runTask(store.write(tokenKey, u"kept"_qs)).succeeded());
        QCOMPARE(*runTask(store.read(tokenKey)).value, std::optional<QString>(u"kept"_qs));
        QVERIFY(runTask(store.remove(tokenKey)).succeeded());
        QCOMPARE(*runTask(store.read(tokenKey)).value, std::optional<QString>());
        qInstallMessageHandler(previousHandler);
        QCOMPARE(keychainNotices, 1);
    }
};

LEDROVA_TEST_MAIN(TestAuthNotifier)
#include "tst_auth_notifier.moc"
