/*
 * Drives AuthNotifier over a working, a failing and a slow store, and tests the keychain store's
 * file fallback and the file store directly. The notifier cases act through its tasks, then
 * compare its state with what the store holds, so state and store are checked as a pair. runTask
 * carries each task to its end before the next check; the first load is not handed out as a task,
 * so those cases poll for its end instead. The keychain case works through a log handler and
 * file-level records, which it resets before use and puts back before judging them.
 */
#include "core/auth/auth_notifier.h"
#include "core/storage/file_secure_store.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/keychain_secure_store.h"
#include "support/slow_secure_store.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
const QString tokenKey = AuthNotifier::tokenKey;
const QString domainKey = AuthNotifier::tenantDomainKey;

// Folds two levels into one: the outer optional tells whether the read gave a result, the inner
// whether the key is there. A failed read therefore looks the same as an absent key, so the store
// must be readable when this is used as proof of absence.
std::optional<QString> stored(InMemorySecureStore &store, const QString &key)
{
    return runTask(store.read(key)).value.value_or(std::nullopt);
}

// These records sit at file level because a Qt message handler is a plain function pointer and
// cannot carry captured state.
int keychainNotices = 0;
QStringList storeLines;
QtMessageHandler previousHandler = nullptr;
// Collects each line that starts with the store prefix, but swallows only the missing-keychain
// notice. That notice matches both prefixes, so it is collected and counted; other lines go on to
// the handler that was there before.
void countKeychainNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("SecureStore: ")))
        storeLines.append(message);
    if (message.startsWith(QLatin1String("SecureStore: no keychain service")))
        ++keychainNotices;
    else
        previousHandler(type, context, message);
}

// Only the user may read or write the file.
bool userOnly(const QString &path)
{
    // Owner execute is listed among the unwanted bits, so mode 0600 passes while 0700 and 0640
    // fail.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ExeOwner;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    // Both halves are needed: a file that does not exist reports no permissions, which passes the
    // first test and fails the second.
    return (permissions & others) == 0 && permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
        // An optional that holds an empty text is not the same as no value. Both keys are written
        // for this row, and the notifier has to count as signed in.
        QTest::newRow("empty texts count") << std::optional<QString>(QString()) << std::optional<QString>(QString());
    }

    void storedSignInLoadsAsItIs()
    {
        QFETCH(std::optional<QString>, token);
        QFETCH(std::optional<QString>, domain);
        TestScope test;
        // The store is filled before the notifier is first asked for, so the values are already
        // there when its state is looked at. An absent value means no write at all, not a write of
        // an empty text.
        if (token)
            QVERIFY(runTask(test.secureStore().write(tokenKey, *token)).succeeded());
        if (domain)
            QVERIFY(runTask(test.secureStore().write(domainKey, *domain)).succeeded());

        // Held by reference so that the polling below sees the load finish; a copy would keep
        // isLoading at its first value.
        const AuthState &state = test.scope().authNotifier().state();
        QTRY_VERIFY(!state.isLoading);
        QCOMPARE(state.token, token);
        QCOMPARE(state.tenantDomain, domain);
        // Signed in needs both halves, so the rows with only a token or only a domain expect
        // false.
        QCOMPARE(test.scope().authNotifier().isSignedIn(), token.has_value() && domain.has_value());
    }

    void signInRenewalAndSignOutKeepStoreAndStateTogether()
    {
        TestScope test;
        AuthNotifier &auth = test.scope().authNotifier();
        QSignalSpy changes(&auth, &AuthNotifier::stateChanged);

        // isSignedOut is not the opposite of isSignedIn: a notifier on which no sign-in has ended
        // yet is neither.
        QVERIFY(!auth.isSignedOut()); // nobody signed in yet
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"first"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"first"_qs, u"shop.ledrova.app"_qs, false}));
        QCOMPARE(stored(test.secureStore(), tokenKey), std::optional<QString>(u"first"_qs));
        QCOMPARE(stored(test.secureStore(), domainKey), std::optional<QString>(u"shop.ledrova.app"_qs));

        // A renewal replaces the token alone; the domain from the sign-in has to stay in the
        // state.
        QVERIFY(runTask(auth.updateToken(u"second"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"second"_qs, u"shop.ledrova.app"_qs, false}));
        QCOMPARE(stored(test.secureStore(), tokenKey), std::optional<QString>(u"second"_qs));

        QVERIFY(runTask(auth.logout()).succeeded());
        QCOMPARE(auth.state(), (AuthState{std::nullopt, std::nullopt, false}));
        QVERIFY(!test.secureStore().contains(tokenKey));
        QVERIFY(!test.secureStore().contains(domainKey));
        // One signal each for the sign-in, the renewal and the sign-out. Announcing token and
        // domain separately would raise the count above 3.
        QCOMPARE(changes.size(), 3);
        // Signed out of that sign-in, until the next one begins.
        QVERIFY(auth.isSignedOut());
        QCOMPARE(auth.signedOutDomain(), std::optional<QString>(u"shop.ledrova.app"_qs));
        // A repeated sign-out finds no domain in the state. It must keep the remembered one rather
        // than overwrite it with nothing.
        QVERIFY(runTask(auth.logout()).succeeded());
        QCOMPARE(auth.signedOutDomain(), std::optional<QString>(u"shop.ledrova.app"_qs));
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"third"_qs)).succeeded());
        QVERIFY(!auth.isSignedOut());
        QCOMPARE(auth.signedOutDomain(), std::nullopt);
    }

    // A store that cannot be written (a read-only folder, a full disk) does not hold the run
    // back: a sign-in, a renewal and a sign-out change the state all the same, and each says
    // that the next start will not know of it. The store keeps what it had.
    void failingStoreChangesTheRunAndSaysSo()
    {
        TestScope test;
        AuthNotifier &auth = test.scope().authNotifier();
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"first"_qs)).succeeded());
        // The spies are made after the first, successful sign-in, so they count only what happens
        // while the store fails.
        QSignalSpy signInNotKept(&auth, &AuthNotifier::signInNotKept);
        QSignalSpy signOutNotKept(&auth, &AuthNotifier::signOutNotKept);
        test.secureStore().setFailing(true);
        const QRegularExpression notStored(u"^AuthNotifier: the sign-in could not be stored"_qs);
        // Each call accounts for one message, and the test fails if an announced message does not
        // come. Two are needed: one for the sign-in and one for the renewal.
        QTest::ignoreMessage(QtWarningMsg, notStored);
        QTest::ignoreMessage(QtWarningMsg, notStored);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^AuthNotifier: the stored sign-in could not be removed"_qs));

        QVERIFY(runTask(auth.setAuth(u"other.ledrova.app"_qs, u"x"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"x"_qs, u"other.ledrova.app"_qs, false}));
        QVERIFY(runTask(auth.updateToken(u"y"_qs)).succeeded());
        QCOMPARE(auth.state(), (AuthState{u"y"_qs, u"other.ledrova.app"_qs, false}));
        QCOMPARE(signInNotKept.size(), 2);
        QCOMPARE(signInNotKept.first().first().toString(), QString::fromUtf8(SecureStoreError().what()));
        QVERIFY(runTask(auth.logout()).succeeded());
        QCOMPARE(auth.state(), (AuthState{std::nullopt, std::nullopt, false}));
        QVERIFY(auth.isSignedOut());
        // The remembered domain is the one this run was using, not the older one still in the
        // store.
        QCOMPARE(auth.signedOutDomain(), std::optional<QString>(u"other.ledrova.app"_qs));
        QCOMPARE(signOutNotKept.size(), 1);

        // The store has to answer again before it is inspected, because the helper would report a
        // failed read as an absent value.
        test.secureStore().setFailing(false);
        QCOMPARE(stored(test.secureStore(), tokenKey), std::optional<QString>(u"first"_qs));
        QCOMPARE(stored(test.secureStore(), domainKey), std::optional<QString>(u"shop.ledrova.app"_qs));
    }

    void unreadableStoreStillEndsLoading()
    {
        TestScope test;
        // Set before the notifier is first asked for, so that its first load is the read that
        // fails.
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
        // The slow store leaves the first load unfinished here, which the next check confirms;
        // otherwise the race would not be tested. The sign-in must end the loading state itself,
        // and the late "stale" token must then be dropped.
        AuthNotifier auth(store);
        QVERIFY(auth.isLoading());
        QVERIFY(runTask(auth.setAuth(u"shop.ledrova.app"_qs, u"fresh"_qs)).succeeded());
        QVERIFY(!auth.isLoading());
        // The load reads two keys, token and domain, so both late answers have come once the count
        // is 2.
        QTRY_COMPARE(store->finishedReads, 2);
        // The count can reach 2 before the notifier has handled the last answer. This extra pass
        // gives a wrong overwrite the chance to happen before the state is compared.
        QCoreApplication::processEvents();
        QCOMPARE(auth.state(), (AuthState{u"fresh"_qs, u"shop.ledrova.app"_qs, false}));
    }

    // Without a keychain service the values go to a file only the user can read, which a
    // later run reads back and a sign-out removes; the log says so once, without a value.
    void missingKeychainKeepsValuesInAUserOnlyFileAndSaysSoOnce()
    {
        QTemporaryDir config;
        const QString file = config.filePath(u"sign_in.json"_qs);
        // The last argument names the key whose removal drops the whole file. Further down,
        // removing only the token deletes the file although the domain was stored too.
        KeychainSecureStore store(u"Ledrova POS test probe"_qs, file, tokenKey);
        keychainNotices = 0;
        storeLines.clear();
        previousHandler = qInstallMessageHandler(countKeychainNotices);
        const auto probe = runTask(store.read(u"probe"_qs));
        // Whether the fallback is in use is asked after the probe read. The handler is put back
        // first, because QSKIP returns from the function.
        if (!store.keptInUserFile()) {
            qInstallMessageHandler(previousHandler);
            QSKIP("a keychain service runs here; the fallback is not reachable");
        }
        QVERIFY(probe.succeeded());
        QCOMPARE(*probe.value, std::optional<QString>());
        QVERIFY(runTask(store.write(tokenKey, u"secret-token"_qs)).succeeded());
        QVERIFY(runTask(store.write(domainKey, u"shop.ledrova.app"_qs)).succeeded());
        QCOMPARE(*runTask(store.read(tokenKey)).value, std::optional<QString>(u"secret-token"_qs));
        QVERIFY(userOnly(file));

        // The next run (a store of its own over the same file) finds the sign-in.
        FileSecureStore nextRun(file, tokenKey);
        QCOMPARE(*runTask(nextRun.read(tokenKey)).value, std::optional<QString>(u"secret-token"_qs));
        QCOMPARE(*runTask(nextRun.read(domainKey)).value, std::optional<QString>(u"shop.ledrova.app"_qs));

        // The sign-out removes the token and, with it, the file.
        QVERIFY(runTask(store.remove(tokenKey)).succeeded());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(*runTask(store.read(domainKey)).value, std::optional<QString>());
        qInstallMessageHandler(previousHandler);
        // A count of 1 also proves that storeLines is not empty, since each counted notice was
        // collected as well; first() below relies on that.
        QCOMPARE(keychainNotices, 1);
        QVERIFY(!storeLines.join(u'\n').contains(u"secret-token"_qs));
        QVERIFY(storeLines.first().contains(file));
    }

    // The file store alone: every change replaces the user-only file; removing the last
    // value removes the file.
    void fileStoreKeepsAUserOnlyFile()
    {
        QTemporaryDir config;
        // The nested folder does not exist yet, so the first read has to cope with a missing path
        // and the first write has to create it.
        const QString file = config.filePath(u"nested/sign_in.json"_qs);
        FileSecureStore store(file);
        QCOMPARE(*runTask(store.read(tokenKey)).value, std::optional<QString>());
        QVERIFY(runTask(store.write(tokenKey, u"t-1"_qs)).succeeded());
        QVERIFY(userOnly(file));
        // Permissions are checked again after the second write, because a replaced file could come
        // back with the default rights.
        QVERIFY(runTask(store.write(tokenKey, u"t-2"_qs)).succeeded());
        QVERIFY(userOnly(file));
        // A second store object over the same path shows that the value is on disk and not only in
        // the first object's memory.
        QCOMPARE(*runTask(FileSecureStore(file).read(tokenKey)).value, std::optional<QString>(u"t-2"_qs));
        QVERIFY(runTask(store.remove(tokenKey)).succeeded());
        QVERIFY(!QFile::exists(file));
    }
};

LEDROVA_TEST_MAIN(TestAuthNotifier)
#include "tst_auth_notifier.moc"
