// A run whose sign-in file or settings file cannot be written (a read-only folder, a full
// disk): the run goes on with what it has, the files keep what they had, and the next start
// opens on them.

#include "core/api/http_fixture.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/file_secure_store.h"
#include "core/storage/storage_notices.h"
#include "core/sync/sync_entry_points.h"
#include "core/theme/theme_mode_notifier.h"
#include "features/splash/providers/splash_navigator.h"
#include "shared/shell/main_shell_state.h"
#include "shared/shell/sign_out.h"
#include "support/unwritable_files.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
// The fixture signs in with oldToken and the renewal route answers newToken, so the Authorization
// header shows which one a request carried.
const QString oldToken = QStringLiteral("old-secret-token-1111");
const QString newToken = QStringLiteral("new-secret-token-2222");

enum class Fault { RenewalWithReadOnlySignIn, SettingsOnFullDisk, SignOutWithReadOnlySignIn };

// A file that cannot be opened reads as empty, so the test first checks that both files have
// contents; otherwise two failed reads would compare as equal.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QCoro::Task<> noSync()
{
    co_return;
}

// A signed-in shop in English with a dark theme, over files that outlive the container.
class RunFixture
{
public:
    RunFixture() : fixture(1.0, folder.path())
    {
        // The container and every store made by restart() share this one writer, so a single
        // failing flag governs both files and outlasts a restart.
        fixture.options.fileWriter = writer;
        restart();
        fixture.scope().locale().setLocale(QStringLiteral("en"));
        fixture.scope().themeMode().setMode(ThemeModeNotifier::Mode::Dark);
        // Writes English and Dark to disk now, so that the later comparisons have a settings file
        // to start from.
        fixture.scope().preferences().sync();
        QTRY_VERIFY(!fixture.auth().isLoading());
        fixture.signIn(oldToken);
    }

    // As a program started again: a store of its own over the same sign-in file.
    void restart()
    {
        // The new store knows nothing of the previous one, so only what the file holds carries
        // over. It must be in the options before reopen() builds the container from them.
        fixture.options.secureStore = std::make_shared<FileSecureStore>(signInFile(), AuthNotifier::tokenKey, writer);
        fixture.reopen();
        fixture.scope().syncEntryPoints().setFullSync(noSync);
    }

    // Where the splash of this start goes.
    QString firstPage()
    {
        SplashNavigator navigator(fixture.scope(), nullptr);
        navigator.start();
        // On a timeout QTRY_VERIFY does a plain return, which a function returning QString cannot
        // compile; the lambda takes it. The failure is recorded, but the lines below still run.
        [&] { QTRY_VERIFY(!fixture.auth().isLoading() && fixture.scope().locale().isLoaded()); }();
        fixture.test->scheduler().advance(SplashNavigator::minimumWait);
        return fixture.scope().router().routeName();
    }

    QString signInFile() const { return folder.path() + QStringLiteral("/config/sign_in.json"); }
    QString settingsFile() const { return folder.path() + QStringLiteral("/config/preferences.ini"); }
    AppScope &scope() { return fixture.scope(); }
    // Counts refused renewals too, and adds up across restarts because the server belongs to the
    // fixture and not to the container.
    int renewals() { return int(fixture.server.requestsTo(QStringLiteral("/refresh-token")).size()); }

    // Members are built in this order: the folder and the writer must stay above the fixture,
    // whose constructor takes the folder's path, and they are destroyed after it.
    QTemporaryDir folder;
    std::shared_ptr<FailingFileWriter> writer = std::make_shared<FailingFileWriter>();
    HttpFixture fixture;
};
} // namespace

// Lets Fault travel in a test data column. The macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestUnwritableFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runGoesOnAndTheNextStartOpensOnTheFiles_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("sign-in folder read-only during a renewal") << Fault::RenewalWithReadOnlySignIn;
        QTest::newRow("settings on a full disk") << Fault::SettingsOnFullDisk;
        QTest::newRow("sign-out with a read-only sign-in folder") << Fault::SignOutWithReadOnlySignIn;
    }

    void runGoesOnAndTheNextStartOpensOnTheFiles()
    {
        QFETCH(Fault, fault);
        RunFixture run;
        // The server retires a token once it has renewed it.
        auto retired = std::make_shared<bool>(false);
        // Only the first renewal with oldToken succeeds; the same token sent again gets 401. The
        // flag is shared because the handler's own captures are const.
        run.fixture.server.route("POST", "/refresh-token", [retired](const RecordedRequest &request) {
            if (*retired || request.header("Authorization") != "Bearer " + oldToken.toUtf8())
                return FakeReply::json(401, {{"message", "expired"}});
            *retired = true;
            return FakeReply::json(200, {{"token", newToken.toStdString()}});
        });
        run.fixture.server.route("GET", "/orders", [](const RecordedRequest &request) {
            if (request.header("Authorization") == "Bearer " + newToken.toUtf8())
                return FakeReply::json(200, {{"ok", true}});
            return FakeReply::json(401, {{"message", "expired"}});
        });
        const QByteArray signInBefore = contentsOf(run.signInFile());
        const QByteArray settingsBefore = contentsOf(run.settingsFile());
        QVERIFY(!signInBefore.isEmpty() && !settingsBefore.isEmpty());
        // Listens to the first container's notices, so each case checks the count before it
        // restarts.
        QSignalSpy reported(&run.scope().storageNotices(), &StorageNotices::reported);

        switch (fault) {
        case Fault::RenewalWithReadOnlySignIn: {
            // Set only now, because the fixture's own sign-in had to reach the file.
            run.writer->failing = true;
            // QTest fails the test when an expected message never comes, so these lines also check
            // that both layers warn.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^SecureStore: the sign-in file cannot be written"_qs));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^AuthNotifier: the sign-in could not be stored"_qs));
            // With oldToken the order list answers 401, the renewal brings newToken, and the
            // repeated request gets 200.
            QVERIFY(runTask(run.scope().tenantHttp()->get(QStringLiteral("/orders"))).succeeded());
            // The run holds the new token, and goes on with it without renewing again.
            QCOMPARE(run.fixture.auth().state().token, std::optional<QString>(newToken));
            QVERIFY(runTask(run.scope().tenantHttp()->get(QStringLiteral("/orders"))).succeeded());
            QCOMPARE(run.renewals(), 1);
            QCOMPARE(reported.size(), 1);
            QCOMPARE(contentsOf(run.signInFile()), signInBefore);

            // The next start finds the token the server retired: one renewal, refused, and
            // signed out, with the banner that leads to the login.
            run.restart();
            // The start goes by the stored token alone; that the server retired it shows only at
            // the first request.
            QCOMPARE(run.firstPage(), QStringLiteral("dashboard"));
            // Held across the sign-out, so that the second request goes through the same client as
            // the first.
            const std::shared_ptr<HttpClient> held = run.scope().tenantHttp();
            QVERIFY(!runTask(held->get(QStringLiteral("/orders"))).succeeded());
            QTRY_VERIFY(run.fixture.auth().isSignedOut());
            QVERIFY(!runTask(held->get(QStringLiteral("/orders"))).succeeded());
            // One renewal from the first run and one refused here; a third would mean that the
            // request after the sign-out tried again.
            QCOMPARE(run.renewals(), 2);
            QVERIFY(MainShellState(run.scope(), nullptr).signedOut());
            break;
        }
        case Fault::SettingsOnFullDisk: {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preferences: the file .* cannot be written"_qs));
            run.scope().themeMode().setMode(ThemeModeNotifier::Mode::Light);
            {
                // Lives only in this block, so just this one sync runs under the limit.
                const FileSizeLimit fullDisk(64);
                run.scope().preferences().sync();
            }
            run.writer->failing = true; // the disk stays full for the rest of the run
            QCOMPARE(contentsOf(run.settingsFile()), settingsBefore);
            QCOMPARE(run.scope().themeMode().mode(), ThemeModeNotifier::Mode::Light);
            QCOMPARE(reported.size(), 1);
            // This shell is made after the failure was reported, and must still tell the user of
            // it.
            MainShellState shell(run.scope(), nullptr);
            QSignalSpy told(&shell, &MainShellState::storageNotice);
            QTRY_COMPARE(told.size(), 1);
            QVERIFY(told.first().first().toString().startsWith(u"Your settings could not be saved"_qs));

            run.restart();
            // Cleared only after the restart: a save of Light while the old container closes would
            // otherwise reach the file, and the next start would not be Dark.
            run.writer->failing = false;
            QCOMPARE(run.firstPage(), QStringLiteral("dashboard"));
            // firstPage() waits for the sign-in and the language but not for the theme, hence the
            // retry.
            QTRY_COMPARE(run.scope().themeMode().mode(), ThemeModeNotifier::Mode::Dark);
            QCOMPARE(run.scope().locale().activeLanguage(), QStringLiteral("en"));
            break;
        }
        case Fault::SignOutWithReadOnlySignIn: {
            run.writer->failing = true;
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^SecureStore: the sign-in file cannot be written"_qs));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^AuthNotifier: the stored sign-in could not be removed"_qs));
            ShellSignOut::signOut(run.scope());
            // The login page shows at once, while the sign-out itself may still be finishing.
            QCOMPARE(run.scope().router().routeName(), QStringLiteral("login"));
            QTRY_VERIFY(run.fixture.auth().isSignedOut());
            QVERIFY(!run.fixture.auth().state().token);
            QCOMPARE(reported.size(), 1);
            QCOMPARE(contentsOf(run.signInFile()), signInBefore);
            // As the user was told: the stored sign-in is back at the next start.
            run.restart();
            // The writer still fails here, but reading the file does not need it.
            QCOMPARE(run.firstPage(), QStringLiteral("dashboard"));
            break;
        }
        }
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
LEDROVA_TEST_MAIN(TestUnwritableFiles)
#include "tst_unwritable_files.moc"
