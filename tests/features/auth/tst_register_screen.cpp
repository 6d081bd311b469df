// The register screen on the real QML in the root window, offscreen, against the fake
// central API: the sub-domain made from the business name and its debounced check, a stale
// answer dropped, the steps, the terms, a refusal about the sub-domain, a sign-up that
// lands on the login screen and the accessible names in both languages. With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes both steps in English and Arabic there.

#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "core/utils/device_info.h"
#include "features/auth/providers/register_form.h"
#include "support/accessibility_audit.h"
#include "support/fake_sign_up_routes.h"
#include "support/fake_tenant_server.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQuickItem>

using namespace std::chrono_literals;

namespace {
using Json = nlohmann::ordered_json;

// Opens the register screen at the /register route over a TestScope whose deployment points at the
// fake server, and keeps a pointer to the screen's form. Tests act through type() and click(),
// then read the outcome from the form, the visible items or the requests the server recorded.
// Checks and sign-ups answer through the event loop, so their results are awaited with the QTRY
// macros. fillAccount() types into fields of the account step, so reachAccountStep() comes first.
class RegisterScreenFixture : public RootWindow
{
public:
    explicit RegisterScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800))
    {
        TestScopeOptions options;
        options.deployment = FakeSignUp::deployment(server);
        test = std::make_unique<TestScope>(std::move(options));
        // scope() dereferences test, so this and open() must come after the TestScope has been
        // made.
        DeviceInfo::init(scope().preferences());
        open(scope(), language, size, QStringLiteral("/register"), QStringLiteral("registerScreen"));
        form = screen() ? screen()->findChild<RegisterForm *>() : nullptr;
        QVERIFY(form);
    }

    // Closes the window while the scope and the server still exist. Members are destroyed before
    // the base class, so leaving this to RootWindow would run it after both were gone.
    ~RegisterScreenFixture() { close(); }

    AppScope &scope() { return test->scope(); }
    void fillAccount()
    {
        // The spaces around the name are deliberate: the refusal test expects the request to carry
        // "Sara Ali" without them.
        type(QStringLiteral("fullNameField"), QStringLiteral(" Sara Ali "));
        type(QStringLiteral("registerEmailField"), QStringLiteral("owner@corner.test"));
        type(QStringLiteral("registerPasswordField"), QStringLiteral("password1"));
        type(QStringLiteral("confirmPasswordField"), QStringLiteral("password1"));
    }
    // The business step filled in, its check answered as available, and the account step shown.
    void reachAccountStep()
    {
        // The route has to stand before the typing, because with no debounce the check goes out as
        // soon as events run. It stays in place afterwards, so later checks in the same test are
        // answered as available too.
        server.route("POST", FakeSignUp::checkPath, FakeReply::json(200, Json::parse(R"({"available": true})")));
        form->setDebounceMs(0);
        type(QStringLiteral("businessNameField"), QStringLiteral("Corner Shop"));
        QTRY_COMPARE(form->availability(), RegisterForm::Available);
        click(QStringLiteral("continueButton"));
        QTRY_COMPARE(form->step(), 1);
    }
    QString bannerText() { return item(QStringLiteral("registerErrorText"))->property("text").toString(); }

    // Members are destroyed in reverse order, so the server outlives the scope whose deployment
    // was made from it. The form belongs to the screen; QPointer turns null when the screen takes
    // it down.
    FakeTenantServer server;
    std::unique_ptr<TestScope> test;
    QPointer<RegisterForm> form;
};

} // namespace

// Each test that needs the screen builds its own fixture, so routes, recorded requests and form
// state do not carry over from one test to the next.
class TestRegisterScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so no screen is judged without the
    // bundled fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void slugOfBusinessName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::newRow("words and a digit") << "Corner Shop 24"
                                           << "corner-shop-24";
        // Each run of other characters becomes one hyphen and the ends are trimmed: the apostrophe
        // gives "ali-s", and "é & " between "caf" and "co" shrinks to a single hyphen. The
        // accented letter is dropped, not turned into "e".
        QTest::newRow("runs and ends") << "  --Ali's  Café & Co.-- "
                                       << "ali-s-caf-co";
        // With no Latin letter or digit to keep, the result is empty, not a lone hyphen.
        QTest::newRow("Arabic only") << "متجر الركن"
                                     << "";
    }
    void slugOfBusinessName()
    {
        QFETCH(QString, name);
        QTEST(RegisterForm::slugOf(name), "slug");
    }

    // The business name fills the sub-domain, which is checked once typing pauses.
    void businessNameFillsAndChecksTheSubdomain()
    {
        RegisterScreenFixture ui;
        // This test keeps the default pause, since it has to see the moment between typing and
        // sending.
        QCOMPARE(ui.form->debounceMs(), 600);
        ui.server.route("POST", FakeSignUp::checkPath, FakeReply::json(200, Json::parse(R"({"available": false})")));
        ui.type(QStringLiteral("businessNameField"), QStringLiteral("Corner Shop 24"));
        QCOMPARE(ui.editor(QStringLiteral("subdomainField"))->property("text").toString(),
                 QStringLiteral("corner-shop-24"));
        // checking() is already true during the pause, before a request has left, so it covers the
        // wait as well as the call.
        QVERIFY(ui.form->checking());
        QVERIFY(ui.server.requestsTo(FakeSignUp::checkPath).isEmpty());
        QTRY_COMPARE(ui.form->availability(), RegisterForm::Taken);
        QCOMPARE(ui.server.requestsTo(FakeSignUp::checkPath).size(), 1);
        QCOMPARE(ui.errorOf(QStringLiteral("subdomainField")), QStringLiteral("This subdomain is already taken"));
        // A sub-domain known to be taken holds the user on the business step.
        ui.click(QStringLiteral("continueButton"));
        QCOMPARE(ui.form->step(), 0);

        // Two characters and a capital letter are never checked; the capital fails the form.
        ui.type(QStringLiteral("subdomainField"), QStringLiteral("ab"));
        QVERIFY(!ui.form->checking());
        ui.type(QStringLiteral("subdomainField"), QStringLiteral("My-shop"));
        QVERIFY(!ui.form->checking());
        ui.click(QStringLiteral("continueButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("subdomainField")),
                 QStringLiteral("Only lowercase letters, numbers and hyphens allowed"));
        // Still the one request for "corner-shop-24": neither "ab" nor "My-shop" added another.
        QCOMPARE(ui.server.requestsTo(FakeSignUp::checkPath).size(), 1);
    }

    // An answer for a text the field no longer holds never shows.
    void staleAnswerIsDropped()
    {
        RegisterScreenFixture ui;
        ui.form->setDebounceMs(0);
        // The answer for "first-shop" takes 300 ms and says taken; the one for "second-shop" takes
        // 500 ms and says available. The stale answer therefore arrives while the newer check is
        // still open, when a form that did not compare texts would show it.
        ui.server.route("POST", FakeSignUp::checkPath, [](const RecordedRequest &request) {
            return request.json()["subdomain"] == "first-shop"
                ? FakeReply::json(200, Json::parse(R"({"available": false})")).after(300ms)
                : FakeReply::json(200, Json::parse(R"({"available": true})")).after(500ms);
        });
        // Collects the value at each change, because a Taken that appeared briefly would be gone
        // from the final state.
        QList<int> seen;
        connect(ui.form, &RegisterForm::availabilityChanged, ui.form, [&] { seen.append(ui.form->availability()); });
        ui.type(QStringLiteral("subdomainField"), QStringLiteral("first-shop"));
        // The first request must have reached the server before the text changes; otherwise the
        // second text could replace it before it was sent, and there would be no stale answer to
        // drop.
        QTRY_COMPARE(ui.server.requestsTo(FakeSignUp::checkPath).size(), 1);
        ui.type(QStringLiteral("subdomainField"), QStringLiteral("second-shop"));
        QTRY_COMPARE(ui.form->availability(), RegisterForm::Available);
        QVERIFY(!seen.contains(RegisterForm::Taken));
    }

    // A check that cannot tell lets the user go on.
    void unknownAvailabilityContinues()
    {
        RegisterScreenFixture ui;
        ui.form->setDebounceMs(0);
        // A 500 with no body says neither free nor taken, so the check ends as Unknown and
        // Continue still works.
        ui.server.route("POST", FakeSignUp::checkPath, FakeReply::empty(500));
        ui.type(QStringLiteral("businessNameField"), QStringLiteral("Corner Shop"));
        QTRY_VERIFY(!ui.form->checking());
        QCOMPARE(ui.form->availability(), RegisterForm::Unknown);
        ui.click(QStringLiteral("continueButton"));
        QTRY_COMPARE(ui.form->step(), 1);
        ui.click(QStringLiteral("backButton"));
        QTRY_COMPARE(ui.form->step(), 0);
        // Going back to the business step finds the typed name still there.
        QCOMPARE(ui.editor(QStringLiteral("businessNameField"))->property("text").toString(),
                 QStringLiteral("Corner Shop"));
    }

    void termsMustBeAccepted()
    {
        RegisterScreenFixture ui;
        ui.reachAccountStep();
        ui.fillAccount();
        ui.click(QStringLiteral("createAccountButton"));
        // The banner repeats the sentence to be agreed to. No request goes out, so it is the form
        // that refuses, not the server.
        QTRY_COMPARE(ui.bannerText(), QStringLiteral("I agree to the Terms of Service"));
        QVERIFY(ui.server.requestsTo(FakeSignUp::registerPath).isEmpty());
        ui.click(QStringLiteral("termsCheckBox"));
        QVERIFY(ui.form->termsAccepted());
        // Ticking the box is enough to take the message away, without another attempt.
        QVERIFY(!ui.item(QStringLiteral("registerError"))->isVisible());
    }

    void refusalAboutTheSubdomainShowsTheBox()
    {
        RegisterScreenFixture ui;
        ui.reachAccountStep();
        ui.fillAccount();
        ui.click(QStringLiteral("termsCheckBox"));
        // The earlier check said available, yet the sign-up is refused: the name can be taken in
        // between. The message listed under "subdomain" is shown as it came.
        ui.server.route(
            "POST", FakeSignUp::registerPath,
            FakeReply::json(422,
                            Json::parse(R"({"errors": {"subdomain": ["The subdomain has already been taken."]}})")));
        ui.click(QStringLiteral("createAccountButton"));
        QTRY_COMPARE(ui.bannerText(), QStringLiteral("The subdomain has already been taken."));
        QVERIFY(ui.item(QStringLiteral("subdomainBox"))->isVisible());
        // The refusal overrides the Available left by the earlier check, while the button stays
        // enabled for another attempt.
        QCOMPARE(ui.form->availability(), RegisterForm::Taken);
        QVERIFY(ui.item(QStringLiteral("createAccountButton"))->isEnabled());
        const Json sent = ui.server.requestsTo(FakeSignUp::registerPath).first().json();
        QCOMPARE(QString::fromStdString(sent["name"].get<std::string>()), QStringLiteral("Sara Ali"));

        // A new sub-domain in the box: the message goes, the box stays until it is found free.
        ui.type(QStringLiteral("boxSubdomainField"), QStringLiteral("corner-shop-2"));
        QVERIFY(!ui.item(QStringLiteral("registerError"))->isVisible());
        // The check route set in reachAccountStep() answers this one as well, and its zero
        // debounce still holds.
        QTRY_COMPARE(ui.form->availability(), RegisterForm::Available);
        QVERIFY(!ui.form->subdomainBoxShown());
    }

    void signUpOpensTheLoginScreen()
    {
        RegisterScreenFixture ui;
        ui.reachAccountStep();
        ui.fillAccount();
        ui.click(QStringLiteral("termsCheckBox"));
        ui.server.route("POST", FakeSignUp::registerPath,
                        FakeReply::json(201, Json::parse(R"({"data": {"domain": "corner-shop.ledrova.app"}})")));
        ui.click(QStringLiteral("createAccountButton"));
        // Searches from the window's content item, because the login screen is not inside the
        // register screen.
        QTRY_VERIFY(findQuickItem(ui.window()->contentItem(), QStringLiteral("loginScreen")));
    }

    void everyControlIsNamed_data() { RootWindow::addLanguageRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        RegisterScreenFixture ui(language);
        // Covers the business step; the audit after the refusal covers the account step with the
        // sub-domain box open.
        QCOMPARE(controlsWithoutAccessibleName(ui.screen()), QStringList());
        ui.reachAccountStep();
        ui.fillAccount();
        // This refusal has only a "message" and no "errors" object, and it must open the
        // sub-domain box all the same.
        ui.server.route("POST", FakeSignUp::registerPath,
                        FakeReply::json(422, Json::parse(R"({"message": "This domain is taken"})")));
        ui.click(QStringLiteral("termsCheckBox"));
        ui.click(QStringLiteral("createAccountButton"));
        QTRY_VERIFY(ui.form->subdomainBoxShown());
        QCOMPARE(controlsWithoutAccessibleName(ui.screen()), QStringList());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The language and size used below come from this macro.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("register"));
        RegisterScreenFixture ui(language, size);
        // Repeats the steps of reachAccountStep() because the business step has to be captured
        // after its answer and before Continue.
        ui.server.route("POST", FakeSignUp::checkPath, FakeReply::json(200, Json::parse(R"({"available": true})")));
        ui.form->setDebounceMs(0);
        ui.type(QStringLiteral("businessNameField"), QStringLiteral("Corner Shop"));
        QTRY_COMPARE(ui.form->availability(), RegisterForm::Available);
        ui.saveScreenshot(name + QStringLiteral("-business.png"));
        ui.click(QStringLiteral("continueButton"));
        QTRY_COMPARE(ui.form->step(), 1);
        ui.fillAccount();
        // The sign-up is refused on purpose, so the second picture shows the account step with its
        // error and the sub-domain box.
        ui.server.route(
            "POST", FakeSignUp::registerPath,
            FakeReply::json(422,
                            Json::parse(R"({"errors": {"subdomain": ["The subdomain has already been taken."]}})")));
        ui.click(QStringLiteral("termsCheckBox"));
        ui.click(QStringLiteral("createAccountButton"));
        QTRY_VERIFY(ui.form->subdomainBoxShown());
        ui.saveScreenshot(name + QStringLiteral("-account.png"));
    }
};

LEDROVA_TEST_MAIN(TestRegisterScreen)
#include "tst_register_screen.moc"
