// The login screen on the real QML in a window, offscreen: its checks in both languages,
// a failed and a successful sign-in, the language toggle and the accessible names.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the screen in English and Arabic
// at phone and desktop widths there.

#include "core/api/deployment_settings.h"
#include "core/auth/auth_notifier.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/device_info.h"
#include "features/auth/auth_module.h"
#include "features/auth/providers/login_controller.h"
#include "support/accessibility_audit.h"
#include "support/fake_sign_in_routes.h"
#include "support/fake_tenant_server.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace std::chrono_literals;

namespace {
// Drives the real login screen by object name and checks what it shows, what it sends and where
// the router ends up. A fixture starts a fake tenant server, builds the app container on that
// server's deployment values, loads the main window and goes to the login route. Tests then set
// field texts, click, and poll with the QTRY macros wherever a reply or a layout pass has to
// arrive first. A test that needs another answer replaces the fixture's sign-in route before it
// clicks.
struct Texts
{
    QString domainRequired, email, password, title;
};

// Anything but "ar" gets the English texts. The braces fill the struct by position, so the order
// here must follow its members. The e-mail and password labels also serve as the expected error of
// an empty field.
Texts textsIn(const QString &language)
{
    if (language == QLatin1String("ar"))
        return {QStringLiteral("مطلوب اسم النطاق"), QStringLiteral("البريد أو اسم المستخدم"),
                QStringLiteral("كلمة المرور"), QStringLiteral("مرحباً بعودتك")};
    return {QStringLiteral("Tenant domain is required"), QStringLiteral("Email or Username"),
            QStringLiteral("Password"), QStringLiteral("Welcome Back")};
}

// The root window at the login route, over a container whose tenant is the fake server.
class LoginScreenFixture
{
public:
    using AdjustDeployment = std::function<void(DeploymentSettings::Values &)>;

    explicit LoginScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                                const AdjustDeployment &adjust = {})
    {
        // Gives the server a working sign-in. Tests that need a failure route POST /login again
        // afterwards, and the later route is the one that answers.
        serveSignIn(server, account);
        TestScopeOptions options;
        options.deployment = server.deployment();
        // An empty std::function tests false, and calling one would throw. The change has to
        // happen here, before the options are moved into the container.
        if (adjust)
            adjust(*options.deployment);
        test = std::make_unique<TestScope>(std::move(options));
        DeviceInfo::init(scope().preferences());
        // Written before the wait for the locale, so that what it loads is the language the test
        // asked for.
        scope().preferences().setText(LocaleNotifier::preferenceKey, language);
        QTRY_VERIFY(scope().locale().isLoaded());
        engine = test->makeEngine();
        // The engine is registered before the window is created, since tests compare translated
        // texts straight after construction.
        scope().languageInstaller().addEngine(engine.get());
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        root.reset(component.create());
        // create() returns null when the QML fails to load, and the component's error text then
        // becomes the failure message.
        QVERIFY2(root, qPrintable(component.errorString()));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(scope().router().go(QStringLiteral("/login")));
        // The assignment is repeated on every poll until the lookup finds the screen, so later
        // lookups start from a non-null item.
        QTRY_VERIFY((screen = findQuickItem(window()->contentItem(), QStringLiteral("loginScreen"))));
    }

    AppScope &scope() { return test->scope(); }
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(root.get()); }
    // Searches below the current screen, so after a navigation that rebuilds it the screen member
    // must be looked up again first. A missing name is logged and gives null, which click() turns
    // into a failed check; the property helpers need the item to exist.
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = findQuickItem(screen, name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }
    // The search starts at the password field, so a button of the same name in another field
    // cannot be picked by mistake.
    QQuickItem *eyeButton()
    {
        return findQuickItem(item(QStringLiteral("passwordField")), QStringLiteral("fieldTrailingButton"));
    }
    // The named item wraps the real input and hands it out through its "editor" property. Text,
    // focus and echo mode belong to that inner item, the error text to the outer one.
    QQuickItem *editor(const QString &field) { return item(field)->property("editor").value<QQuickItem *>(); }
    // Sets the property instead of sending keys: the old text is replaced as a whole, and neither
    // focus nor keyboard layout matters.
    void type(const QString &field, const QString &text) { editor(field)->setProperty("text", text); }
    QString errorOf(const QString &field) { return item(field)->property("errorText").toString(); }
    void click(const QString &name) { click(item(name)); }
    // Clicks the middle of the item in window coordinates: a 100 by 40 button whose corner is at
    // (20, 300) is clicked at (70, 320). An item still without a size would be clicked at its
    // corner, hence the wait.
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // Layouts place their children when the window is next polished.
        QTRY_VERIFY(target->width() > 0 && target->height() > 0);
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    // The two leading spaces let a test see whether the address is trimmed before it is sent. The
    // password goes in exactly as given.
    void fillIn(const QString &password)
    {
        type(QStringLiteral("domainField"), server.domain());
        type(QStringLiteral("emailField"), QStringLiteral("  ") + account.email);
        type(QStringLiteral("passwordField"), password);
    }
    // Reads the text whether or not the box is visible, so tests wait for errorBoxShown() first.
    QString shownError() { return item(QStringLiteral("loginErrorText"))->property("text").toString(); }
    bool errorBoxShown() { return item(QStringLiteral("loginError"))->isVisible(); }

    // Members are destroyed in reverse order: the window goes before its engine, the engine before
    // the container, and the container before the server it talks to. Keep this order when adding
    // members.
    FakeTenantServer server;
    FakeSignInAccount account;
    std::unique_ptr<TestScope> test;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    // A QPointer becomes null by itself when the item is deleted, which is how a test can tell
    // that the login screen is really gone.
    QPointer<QQuickItem> screen;
};
} // namespace

class TestLoginScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void checksShowTheirMessages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Arabic") << QStringLiteral("ar");
    }

    // The fields are checked only on signing in; a failing field sends nothing.
    void checksShowTheirMessages()
    {
        // Three rounds on one screen, each with at least one failing field, so that no click may
        // lead to a request.
        QFETCH(QString, language);
        LoginScreenFixture ui(language);
        const Texts texts = textsIn(language);
        QCOMPARE(ui.item(QStringLiteral("loginTitle"))->property("text").toString(), texts.title);

        ui.type(QStringLiteral("passwordField"), QStringLiteral("12"));
        // Two characters are too few, yet no error may show before the button is pressed.
        QCOMPARE(ui.errorOf(QStringLiteral("passwordField")), QString());
        // A domain of spaces alone counts as missing.
        ui.type(QStringLiteral("domainField"), QStringLiteral("   "));
        ui.click(QStringLiteral("signInButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("domainField")), texts.domainRequired);
        // An empty field shows its bare label as the error, while a password that is merely too
        // short shows the label with " (min 6)" added.
        QCOMPARE(ui.errorOf(QStringLiteral("emailField")), texts.email);
        QCOMPARE(ui.errorOf(QStringLiteral("passwordField")), texts.password + QStringLiteral(" (min 6)"));

        // Now only the password fails, and being empty it gets the bare label. "someone" passes
        // without an @ and "shop" without a dot.
        ui.type(QStringLiteral("passwordField"), QString());
        ui.type(QStringLiteral("emailField"), QStringLiteral("someone"));
        ui.type(QStringLiteral("domainField"), QStringLiteral("shop"));
        ui.click(QStringLiteral("signInButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("domainField")), QString());
        QCOMPARE(ui.errorOf(QStringLiteral("emailField")), QString());
        QCOMPARE(ui.errorOf(QStringLiteral("passwordField")), texts.password);

        // Five characters are too few; six pass as typed, spaces included.
        ui.type(QStringLiteral("passwordField"), QStringLiteral("12345"));
        ui.click(QStringLiteral("signInButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("passwordField")), texts.password + QStringLiteral(" (min 6)"));
        QVERIFY(ui.server.requests().isEmpty());
        // Asks the controller directly, because a click with a valid password would start a
        // sign-in. Five spaces and a digit make six characters; if the check trimmed them, only
        // one would be left.
        QCOMPARE(ui.scope().module<AuthModule>().loginController().checkPassword(QStringLiteral("     1")),
                 LoginController::NoProblem);
    }

    // The message stays while the screen is away, until the next attempt.
    void failedSignInShowsTheServersMessage()
    {
        LoginScreenFixture ui;
        // The delay of 200 ms keeps the request open long enough for the polling below to catch
        // the loading state.
        ui.server.route(
            "POST", QStringLiteral("/login"),
            FakeReply::json(401, {{"message", "These credentials do not match our records."}}).after(200ms));
        QVERIFY(!ui.errorBoxShown());
        ui.fillIn(QStringLiteral("wrong-pass"));
        ui.click(QStringLiteral("signInButton"));
        QQuickItem *button = ui.item(QStringLiteral("signInButton"));
        QTRY_VERIFY(button->property("isLoading").toBool());
        // While the request runs the button is disabled, so a second click cannot start another
        // sign-in.
        QVERIFY(!button->isEnabled());
        QTRY_VERIFY(ui.errorBoxShown());
        QCOMPARE(ui.shownError(), QStringLiteral("These credentials do not match our records."));
        QVERIFY(!button->property("isLoading").toBool());
        QCOMPARE(ui.scope().router().routeName(), QStringLiteral("login"));
        QCOMPARE(ui.editor(QStringLiteral("passwordField"))->property("text").toString(), QStringLiteral("wrong-pass"));
        // The e-mail goes trimmed.
        const auto sent = ui.server.requestsTo(QStringLiteral("/login")).constFirst().json();
        QCOMPARE(QString::fromStdString(sent.value("email", "")), ui.account.email);

        // Leaves the login screen and comes back without a new attempt. The message can only
        // reappear if it is kept outside the screen.
        QVERIFY(ui.scope().router().go(QStringLiteral("/register")));
        QVERIFY(ui.scope().router().go(QStringLiteral("/login")));
        // The old pointer may be null or belong to the screen that was left, and item() searches
        // below it, so it is looked up anew.
        QTRY_VERIFY((ui.screen = findQuickItem(ui.window()->contentItem(), QStringLiteral("loginScreen"))));
        QTRY_VERIFY(ui.errorBoxShown());
        QCOMPARE(ui.shownError(), QStringLiteral("These credentials do not match our records."));
    }

    // The done key of the password field signs in; the dashboard replaces the login screen.
    void signInLandsOnTheDashboard()
    {
        LoginScreenFixture ui;
        ui.fillIn(ui.account.password);
        // One click shows the password and the next hides it again.
        ui.click(ui.eyeButton());
        QCOMPARE(ui.editor(QStringLiteral("passwordField"))->property("echoMode").toInt(), 0 /* TextInput.Normal */);
        ui.click(ui.eyeButton());
        QCOMPARE(ui.editor(QStringLiteral("passwordField"))->property("echoMode").toInt(), 2 /* TextInput.Password */);

        // The window passes key events to the item with active focus, so the editor must have it
        // before Return is sent.
        ui.editor(QStringLiteral("passwordField"))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(ui.scope().router().routeName(), QStringLiteral("dashboard"));
        QVERIFY(ui.scope().authNotifier().isSignedIn());
        QCOMPARE(ui.scope().authNotifier().state().tenantDomain, ui.server.domain());
        // Waits until the item is deleted, which proves that the screen was replaced and not just
        // covered.
        QTRY_VERIFY(!ui.screen);
        QCOMPARE(ui.scope().module<AuthModule>().loginController().errorMessage(), QString());
    }

    // Another shop's unsent changes: the screen asks before they go; cancelling keeps them
    // and stays on the login screen, confirming signs in over an emptied database.
    void anotherShopsUnsentChangesAreAskedFor()
    {
        LoginScreenFixture ui;
        AppScope &scope = ui.scope();
        // Marks the local data as another shop's. Together with the queued change below, this is
        // the state that makes signing in ask first.
        scope.preferences().setText(QStringLiteral("local_data_tenant_domain"), QStringLiteral("old-shop.test"));
        waitForTask(scope.syncQueueDao().enqueue(SyncQueueRequest{.entityType = QStringLiteral("product"),
                                                                  .entityId = QStringLiteral("p1"),
                                                                  .operation = QStringLiteral("create"),
                                                                  .endpoint = QStringLiteral("/products"),
                                                                  .method = QStringLiteral("POST"),
                                                                  .payload = QStringLiteral("{}")}));
        ui.fillIn(ui.account.password);

        // Cancelling has to come first: confirming empties the queue and leaves the login screen,
        // so nothing would be left to ask about.
        for (const bool confirm : {false, true}) {
            // The second pass types nothing again, so it also relies on the fields keeping their
            // text after a cancelled attempt.
            ui.click(QStringLiteral("signInButton"));
            QQuickItem *message = nullptr;
            // Looked up from the window's content instead of the login screen, and anew on each
            // pass because the first dialog is gone by then.
            QTRY_VERIFY((message = findQuickItem(ui.window()->contentItem(), QStringLiteral("confirmMessage")))
                        && message->isVisible());
            const QString text = message->property("text").toString();
            // The question must name both shops and the number of unsent changes; ": 1." is the
            // single change queued above.
            QVERIFY2(text.contains(QStringLiteral("old-shop.test")) && text.contains(ui.server.domain())
                         && text.contains(QStringLiteral(": 1.")),
                     qPrintable(text));
            ui.click(findQuickItem(ui.window()->contentItem(),
                                   confirm ? QStringLiteral("confirmAccept") : QStringLiteral("confirmCancel")));
            // Waits until the dialog has left the item tree, so that the next pass cannot find the
            // old one.
            QTRY_VERIFY(!findQuickItem(ui.window()->contentItem(), QStringLiteral("confirmMessage")));
            if (!confirm) {
                QTRY_VERIFY(ui.errorBoxShown());
                QVERIFY(ui.shownError().contains(QStringLiteral("old-shop.test")));
                QVERIFY(!scope.authNotifier().isSignedIn());
                QCOMPARE(waitForTask(scope.syncQueueDao().countUnsent()), 1);
            }
        }
        QTRY_COMPARE(scope.router().routeName(), QStringLiteral("dashboard"));
        QCOMPARE(waitForTask(scope.syncQueueDao().countUnsent()), 0);
    }

    // The toggle shows the code of the language it would switch to: AR while the screen is
    // English, EN while it is Arabic. Code and title are compared without polling because the
    // switch must take effect within the click.
    void languageToggleSwitchesAtOnce()
    {
        LoginScreenFixture ui(QStringLiteral("en"));
        ui.type(QStringLiteral("emailField"), QStringLiteral("kept@shop.test"));
        QQuickItem *toggle = ui.item(QStringLiteral("languageToggle"));
        QCOMPARE(ui.item(QStringLiteral("languageToggleCode"))->property("text").toString(), QStringLiteral("AR"));
        // The position is polled because the layout moves items on a later polish. Left to right,
        // the toggle sits in the right half; after the switch it must be in the left half.
        QTRY_VERIFY(toggle->x() > ui.screen->width() / 2);

        ui.click(QStringLiteral("languageToggle"));
        QCOMPARE(ui.scope().locale().localeCode(), QStringLiteral("ar"));
        QCOMPARE(ui.item(QStringLiteral("languageToggleCode"))->property("text").toString(), QStringLiteral("EN"));
        QCOMPARE(ui.item(QStringLiteral("loginTitle"))->property("text").toString(), textsIn("ar").title);
        QTRY_VERIFY(toggle->x() < ui.screen->width() / 2);
        // The typed address survives, so switching the language must not reset the fields.
        QCOMPARE(ui.editor(QStringLiteral("emailField"))->property("text").toString(),
                 QStringLiteral("kept@shop.test"));

        ui.click(QStringLiteral("languageToggle"));
        QCOMPARE(ui.scope().locale().localeCode(), QStringLiteral("en"));
    }

    // A failed sign-in says what stood in the way, in the active language: a certificate the
    // device does not trust, deployment settings it could not read (with the domain used in
    // their place), a domain that names no server, a server that does not answer.
    void connectionProblemsSayWhatWentWrong_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("untrusted");
        QTest::addColumn<bool>("unreadableSettings");
        QTest::addColumn<QString>("domain"); // empty: the fake server's
        QTest::addColumn<QString>("message");
        // Qt Test turns plain char literals into QString, read as UTF-8, so they fit the QString
        // columns, Arabic included.
        QTest::newRow("certificate not trusted") << "en" << true << false << ""
                                                 << "The server's certificate was not trusted";
        QTest::newRow("certificate not trusted, Arabic") << "ar" << true << false << ""
                                                         << "لم يتم الوثوق بشهادة الخادم";
        // The placeholder is filled in by the test, because the fake server's service domain is
        // known only at run time.
        QTest::newRow("settings unreadable")
            << "en" << false << true << ""
            << "Invalid credentials\nThe deployment settings could not be read; the service domain in use is %1";
        QTest::newRow("settings unreadable, Arabic")
            << "ar" << false << true << ""
            << "بيانات الدخول غير صحيحة\nتعذرت قراءة إعدادات النشر؛ نطاق الخدمة المستخدم هو %1";
        // The top-level domain .invalid is reserved and never resolves, so the lookup fails on any
        // network.
        QTest::newRow("no such server") << "en" << false << false << "no-such-shop.invalid"
                                        << "The shop's server was not found";
        QTest::newRow("no such server, Arabic") << "ar" << false << false << "no-such-shop.invalid"
                                                << "لم يُعثر على خادم المتجر";
    }
    void connectionProblemsSayWhatWentWrong()
    {
        QFETCH(QString, language);
        QFETCH(bool, untrusted);
        QFETCH(bool, unreadableSettings);
        QFETCH(QString, domain);
        QFETCH(QString, message);
        LoginScreenFixture ui(language, QSize(390, 844), [&](DeploymentSettings::Values &values) {
            // Without the extra authority file the server's certificate has no trusted issuer, so
            // the sign-in fails before a reply can be read.
            if (untrusted)
                values.extraCaCertificateFile.clear();
            // Only the name of the unreadable file is set. The other values still lead to the fake
            // server, so the attempt gets its 401 and the note about the settings follows as a
            // second line.
            if (unreadableSettings)
                values.unreadableFile = QStringLiteral("/etc/unreadable/deployment.ini");
        });
        // With an empty body there is no server message to show, so the screen falls back to its
        // own text for wrong credentials. The rows that fail to connect never get this reply.
        ui.server.route("POST", QStringLiteral("/login"), FakeReply::empty(401));
        ui.fillIn(QStringLiteral("wrong-pass"));
        // Replaces the domain that fillIn() has just typed.
        if (!domain.isEmpty())
            ui.type(QStringLiteral("domainField"), domain);
        ui.click(QStringLiteral("signInButton"));
        QTRY_VERIFY(ui.errorBoxShown());
        // A message without a placeholder comes back from arg() unchanged, so one comparison
        // serves all rows.
        QCOMPARE(ui.shownError(), message.arg(ui.scope().deploymentSettings().serviceBaseDomain()));
    }

    // A server that does not answer is no connection, in Arabic too.
    void aServerThatDoesNotAnswerIsNoConnection()
    {
        LoginScreenFixture ui(QStringLiteral("ar"));
        ui.server.route("POST", QStringLiteral("/login"), FakeReply::dropConnection());
        // Long enough to pass the check of six characters; a shorter password would stop at the
        // field and never reach the server.
        ui.fillIn(QStringLiteral("secret-1"));
        ui.click(QStringLiteral("signInButton"));
        QTRY_VERIFY(ui.errorBoxShown());
        QCOMPARE(ui.shownError(), QStringLiteral("لا يوجد اتصال بالإنترنت"));
    }

    // The domain's hint is what to type: the address of a service at an address (the demo
    // tenant's, as the README gives it), else a shop's own name before the suffix.
    void theDomainHintIsWhatToType()
    {
        {
            // The inner block ends this fixture, with its window and container, before the second
            // one is built.
            LoginScreenFixture ui;
            QCOMPARE(ui.item(QStringLiteral("domainField"))->property("hint").toString(), ui.server.domain());
        }
        // Only the service domain is changed, to a name instead of an address. The test just reads
        // the hint, so it does not matter that this domain does not lead to the fake server.
        LoginScreenFixture named(QStringLiteral("en"), QSize(1280, 800), [](DeploymentSettings::Values &values) {
            values.serviceBaseDomain = QStringLiteral("ledrova.app");
        });
        QCOMPARE(named.item(QStringLiteral("domainField"))->property("hint").toString(), QStringLiteral("your-store"));
    }

    // The logo is the one of the splash and the language picker; the domain's suffix shows
    // only while it is appended (a typed domain without a dot).
    void logoAndDomainSuffix()
    {
        LoginScreenFixture ui;
        QCOMPARE(ui.item(QStringLiteral("loginLogo"))->property("source").toUrl(),
                 QUrl(QStringLiteral("qrc:/images/ledrova_logo.svg")));
        QQuickItem *suffix = ui.item(QStringLiteral("fieldSuffix"));
        ui.type(QStringLiteral("domainField"), QStringLiteral("my-shop"));
        QTRY_VERIFY(suffix->isVisible());
        // U+200E is the invisible left-to-right mark. It is removed so that only the visible text
        // is compared: a dot and the service domain.
        QCOMPARE(suffix->property("text").toString().remove(QChar(0x200E)), QLatin1Char('.') + ui.server.domain());
        ui.type(QStringLiteral("domainField"), ui.server.domain());
        QTRY_VERIFY(!suffix->isVisible());
    }

    // The domain is written left to right in Arabic too, with the service's domain after it.
    void domainFieldStaysLeftToRight()
    {
        LoginScreenFixture ui(QStringLiteral("ar"));
        QQuickItem *editor = ui.editor(QStringLiteral("domainField"));
        QQuickItem *suffix = ui.item(QStringLiteral("fieldSuffix"));
        QCOMPARE(suffix->property("text").toString().remove(QChar(0x200E)), QLatin1Char('.') + ui.server.domain());
        // mapToItem() gives the suffix's left edge in the editor's own coordinates, so both sides
        // of the comparison share one frame. A mirrored field would put the suffix at the left
        // end.
        QTRY_VERIFY(suffix->mapToItem(editor, QPointF(0, 0)).x() > editor->width() / 2);
        // The effective alignment takes mirroring into account, which the plain
        // horizontalAlignment property does not show.
        QCOMPARE(editor->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
    }

    // Uses the same English and Arabic rows.
    void everyControlIsNamed_data() { checksShowTheirMessages_data(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        LoginScreenFixture ui(language);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        // The password is still hidden at this point, so the button is named after what a click
        // would do: show it.
        QAccessibleInterface *eye = QAccessible::queryAccessibleInterface(ui.eyeButton());
        QCOMPARE(eye->text(QAccessible::Name),
                 language == QLatin1String("ar") ? QStringLiteral("إظهار كلمة المرور")
                                                 : QStringLiteral("Show password"));
    }

    // Over the accessibility interface the password field says what it is and gives no text
    // of what was typed, while it is hidden.
    void thePasswordIsNotExposed()
    {
        LoginScreenFixture ui;
        ui.type(QStringLiteral("passwordField"), QStringLiteral("secret-1"));
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(ui.editor(QStringLiteral("passwordField")));
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Password"));
        QVERIFY(field->state().passwordEdit);
        // Looks for a part of the typed password, so a partly masked value would fail as well.
        QVERIFY2(!field->text(QAccessible::Value).contains(QLatin1String("secret")),
                 qPrintable(field->text(QAccessible::Value)));
        // The text interface is a second way to the content, next to the value. An item without
        // one offers nothing to read here.
        if (QAccessibleTextInterface *text = field->textInterface()) {
            const QString exposed = text->text(0, text->characterCount());
            QVERIFY2(!exposed.contains(QLatin1String("secret")), qPrintable(exposed));
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        // Two languages at two sizes give four rows, named en-390, en-1280, ar-390 and ar-1280.
        for (const char *language : {"en", "ar"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1-390").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << QSize(390, 844);
            QTest::newRow(qPrintable(QStringLiteral("%1-1280").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << QSize(1280, 800);
        }
    }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        // Skips before the fixture is made, so an ordinary run does not open these windows.
        if (dir.isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        LoginScreenFixture ui(language, size);
        // With the directory "out", Arabic and a width of 390 this gives "out/login-ar-390"; the
        // suffixes are added on saving.
        const QString name = QStringLiteral("%1/login-%2-%3").arg(dir, language).arg(size.width());
        QTRY_VERIFY(ui.item(QStringLiteral("signInButton"))->width() > 0);
        // The icons' shapes are ready from the second frame on.
        ui.window()->grabWindow();
        // save() does not create directories, so the one named by the variable must exist or this
        // check fails.
        QVERIFY(ui.window()->grabWindow().save(name + QStringLiteral(".png")));

        ui.server.route("POST", QStringLiteral("/login"), FakeReply::json(401, {}));
        ui.type(QStringLiteral("emailField"), ui.account.email);
        // Three characters fail the password check, so the click below shows that error and sends
        // nothing.
        ui.type(QStringLiteral("passwordField"), QStringLiteral("123"));
        ui.click(QStringLiteral("signInButton"));
        ui.type(QStringLiteral("domainField"), QStringLiteral("my-store"));
        ui.type(QStringLiteral("passwordField"), QStringLiteral("1234567"));
        // Started through the controller because the domain field holds "my-store" for the
        // picture, while the request has to go to the fake server's domain.
        ui.scope().module<AuthModule>().loginController().signInTask(ui.screen, ui.account.email,
                                                                     QStringLiteral("1234567"), ui.server.domain());
        QTRY_VERIFY(ui.errorBoxShown());
        QVERIFY(ui.window()->grabWindow().save(name + QStringLiteral("-error.png")));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc file included after the class, hence the include
// that follows.
LEDROVA_TEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
