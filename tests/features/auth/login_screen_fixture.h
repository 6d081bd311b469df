/*
 * Brings up the application's root window on the login route, with a fake tenant server behind it,
 * so that a test can work the screen by item names. The constructor goes from the server to the
 * scope, the language, the QML engine and the window, and ends when the login screen has appeared.
 * The helpers then look up items below that screen, set texts, click and read the errors back. The
 * members are declared in order of dependence: on destruction the QML objects go first, then the
 * engine, the scope and the server.
 */
#pragma once

#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"
#include "core/router/router.h"
#include "core/utils/device_info.h"
#include "support/fake_sign_in_routes.h"
#include "support/fake_tenant_server.h"
#include "support/quick_items.h"
#include "support/test_scope.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The root window at the login route, over a container whose tenant is the fake server.
class LoginScreenFixture {
public:
    // Without `serveFakeSignIn` the test serves the sign-in on `server` itself.
    explicit LoginScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
        bool serveFakeSignIn = true)
    {
        if (serveFakeSignIn)
            serveSignIn(server, account);
        TestScopeOptions options;
        // The scope is built with the server's own deployment, so the server has to exist before
        // it.
        options.deployment = server.deployment();
        test = std::make_unique<TestScope>(std::move(options));
        DeviceInfo::init(scope().preferences());
        scope().preferences().setText(LocaleNotifier::preferenceKey, language);
        // The language is waited for before any QML is created, so the window starts with its
        // texts loaded.
        QTRY_VERIFY(scope().locale().isLoaded());
        engine = TestScope::makeEngine();
        scope().languageInstaller().addEngine(engine.get());
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        root.reset(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(scope().router().go(QStringLiteral("/login")));
        // The assignment inside the check is intended: the search is repeated until the screen
        // exists, and the item found is kept. A check that fails earlier leaves the constructor,
        // and screen stays null.
        QTRY_VERIFY((screen = findQuickItem(window()->contentItem(), QStringLiteral("loginScreen"))));
    }

    AppScope &scope() { return test->scope(); }
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(root.get()); }
    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = findQuickItem(screen, name);
        // Names the missing item in the test output; the null result is then refused by the check
        // in click().
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }
    QQuickItem *eyeButton()
    {
        // The search starts at the password field, so a button of the same name in another field
        // is not picked up.
        return findQuickItem(item(QStringLiteral("passwordField")), QStringLiteral("fieldTrailingButton"));
    }
    QQuickItem *editor(const QString &field) { return item(field)->property("editor").value<QQuickItem *>(); }
    // Sets the editor's text property directly; no key events are sent.
    void type(const QString &field, const QString &text) { editor(field)->setProperty("text", text); }
    QString errorOf(const QString &field) { return item(field)->property("errorText").toString(); }
    void click(const QString &name) { click(item(name)); }
    void click(QQuickItem *target)
    {
        QVERIFY(target);
        // Layouts place their children when the window is next polished.
        QTRY_VERIFY(target->width() > 0 && target->height() > 0);
        // The click needs window coordinates, so the item's centre is mapped to the scene: an
        // unscaled item of 200 by 40 at (100, 50) is clicked at (200, 70).
        QTest::mouseClick(window(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    void fillIn(const QString &password)
    {
        type(QStringLiteral("domainField"), server.domain());
        // The two leading spaces make the typed text differ from the account's address until
        // something trims it.
        type(QStringLiteral("emailField"), QStringLiteral("  ") + account.email);
        type(QStringLiteral("passwordField"), password);
    }
    QString shownError() { return item(QStringLiteral("loginErrorText"))->property("text").toString(); }
    bool errorBoxShown() { return item(QStringLiteral("loginError"))->isVisible(); }

    FakeTenantServer server;
    FakeSignInAccount account;
    std::unique_ptr<TestScope> test;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    // The fixture does not own the screen; the pointer turns null by itself when the item is
    // destroyed.
    QPointer<QQuickItem> screen;
};
