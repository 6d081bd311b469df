/*
 * Runs the application's start on a TestScope that each case builds for itself, from the startup
 * steps to a root window with pages in it. Connection reports go in through test.connectivity()
 * and reach the listener through the scope's OnlineState. The window cases walk the item tree from
 * contentItem(), so they check what is shown as well as what the router says. Pages appear only
 * once events are handled, so these cases wait for the new text first and only then check that the
 * old one is gone.
 */
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/startup/back_online_listener.h"
#include "core/startup/notification_service.h"
#include "core/startup/root_application.h"
#include "core/startup/startup.h"
#include "core/storage/preferences.h"
#include "core/sync/online_state.h"
#include "core/sync/sync_state_controller.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/utils/device_info.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSysInfo>

using Kind = ConnectionKind;

namespace {
// A Qt message handler is a plain function and can capture nothing, so the lines are gathered in a
// global; a case clears them before it installs collectDebug.
QStringList g_debugLines;
// Set from the return value of qInstallMessageHandler(). collectDebug calls it without a null
// check.
QtMessageHandler g_previous = nullptr;

void collectDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings and other types are passed on but not kept, so they cannot upset the exact
    // comparison of the debug lines.
    if (type == QtDebugMsg)
        g_debugLines << message;
    g_previous(type, context, message);
}

// The texts of every visible Label-like item under `item`.
QStringList visibleTexts(QQuickItem *item)
{
    QStringList texts;
    // A hidden item ends the walk for its whole subtree, which is how a page covered by another
    // drops out of the result.
    if (!item->isVisible())
        return texts;
    // property() gives an invalid QVariant where an item has no such property, so items of
    // different types can be asked without a cast.
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        texts << text.toString();
    for (QQuickItem *child : item->childItems())
        texts << visibleTexts(child);
    return texts;
}
// The page items made for the navigators, bottom first.
QList<QQuickItem *> pageItems(QQuickItem *item)
{
    // Visibility is not looked at here, unlike in visibleTexts(), so a covered page is counted
    // too.
    QList<QQuickItem *> pages;
    if (item->objectName() == QLatin1String("notBuiltPage"))
        pages << item;
    for (QQuickItem *child : item->childItems())
        pages << pageItems(child);
    return pages;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupWritesTwoDebugLinesOnce()
    {
        TestScope test;
        g_debugLines.clear();
        g_previous = qInstallMessageHandler(collectDebug);
        runStartupSteps(test.scope());
        test.scope().notificationService().initialize();
        // Put back before the first comparison, because a failing QCOMPARE returns at once and
        // would leave collectDebug installed for the cases after it.
        qInstallMessageHandler(g_previous);

        // The whole list is compared, so a further line from the second initialize() call would
        // fail the case.
        QCOMPARE(g_debugLines,
                 (QStringList{QStringLiteral("PushMessaging: skipped on ") + QSysInfo::prettyProductName(),
                              QStringLiteral("NotificationService: skipped (unsupported platform)")}));
        if (QSysInfo::productType() != QLatin1String("windows"))
            QVERIFY(!g_debugLines.constFirst().contains(QStringLiteral("Windows")));
        QVERIFY(test.scope().notificationService().isInitialized());
        QCOMPARE(test.scope().preferences().text(DeviceInfo::preferenceKey), DeviceInfo::deviceId());
        // Two empty strings would pass the comparison above, so the id is also checked on its own.
        QVERIFY(!DeviceInfo::deviceId().isEmpty());
    }

    void backOnlineListenerFiresOncePerReturn_data()
    {
        QTest::addColumn<QList<ConnectionKinds>>("before");
        QTest::addColumn<QList<ConnectionKinds>>("after");
        QTest::addColumn<int>("calls");
        const ConnectionKinds off{Kind::none};
        const ConnectionKinds wifi{Kind::wifi};
        const ConnectionKinds both{Kind::wifi, Kind::vpn};
        using Reports = QList<ConnectionKinds>;
        QTest::newRow("online at registration, nothing reported") << Reports{} << Reports{} << 0;
        QTest::newRow("online reported at registration") << Reports{wifi} << Reports{} << 0;
        // With nothing reported the state counts as online, so a first wifi report is no return.
        QTest::newRow("first report online") << Reports{} << Reports{wifi} << 0;
        QTest::newRow("offline then online") << Reports{} << Reports{off, wifi} << 1;
        // The offline report comes before the listener exists, so the listener has to start from
        // the state's current value and not wait to see it go offline.
        QTest::newRow("offline at registration, then online") << Reports{off} << Reports{wifi} << 1;
        QTest::newRow("two returns") << Reports{} << Reports{off, wifi, off, Reports::value_type{Kind::ethernet}} << 2;
        // Only off to wifi counts; wifi to wifi with vpn and back changes the kinds while online,
        // so the result stays 1.
        QTest::newRow("online twice in a row") << Reports{} << Reports{off, wifi, both, wifi} << 1;
        QTest::newRow("offline twice in a row") << Reports{} << Reports{off, Reports::value_type{}, wifi} << 1;
        QTest::newRow("going offline only") << Reports{wifi} << Reports{off} << 0;
    }

    void backOnlineListenerFiresOncePerReturn()
    {
        QFETCH(QList<ConnectionKinds>, before);
        QFETCH(QList<ConnectionKinds>, after);
        QFETCH(int, calls);
        TestScope test;
        OnlineState &state = test.scope().isOnline();
        for (const ConnectionKinds &kinds : before)
            test.connectivity().report(kinds);
        // Declared before the listener, which keeps a reference to it through the lambda.
        int called = 0;
        BackOnlineListener listener(state, [&called] { ++called; });
        for (const ConnectionKinds &kinds : after)
            test.connectivity().report(kinds);
        // Compared with no wait, so the callback has to run inside report() itself.
        QCOMPARE(called, calls);
    }

    void qmlSingletonsAreTheContainersObjects()
    {
        TestScope test;
        auto engine = test.makeEngine();
        std::unique_ptr<QObject> object = TestScope::createFromQml(*engine,
                                                                   "import QtQml\nimport Ledrova.Core\nQtObject {\n"
                                                                   "    property var router: Router\n"
                                                                   "    property var syncState: SyncStateController\n"
                                                                   "    property var online: OnlineState\n}");
        QVERIFY(object);
        // Addresses are compared, since a second Router made by the engine would look alike but
        // keep a history of its own.
        QCOMPARE(object->property("router").value<QObject *>(), &test.scope().router());
        QCOMPARE(object->property("syncState").value<QObject *>(), &test.scope().syncState());
        QCOMPARE(object->property("online").value<QObject *>(), &test.scope().isOnline());
    }

    void rootShowsTheFirstRouteAndStartsListenersAfterIt()
    {
        TestScope test(TestScopeOptions::withoutScreensOf(QStringLiteral("orders")));
        RootApplication root(test.scope());
        QVERIFY(root.start());
        // No event is handled between start() and this check, so it holds only while the listeners
        // are left to the event loop; a wait put in between would break it.
        QVERIFY(!root.listeners().isStarted());
        auto *window = qobject_cast<QQuickWindow *>(root.window());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("ledrova"));
        QTRY_VERIFY(root.listeners().isStarted());

        QTRY_VERIFY(visibleTexts(window->contentItem()).contains(QStringLiteral("Ledrova")));

        Router &router = test.scope().router();
        QVERIFY(router.go(QStringLiteral("/orders")));
        QVERIFY(router.push(QStringLiteral("/orders/o-1")));
        QTRY_VERIFY(visibleTexts(window->contentItem()).contains(QStringLiteral("/orders/o-1")));
        // contains() on a list matches whole strings, so "/orders/o-1" does not count as
        // "/orders".
        QVERIFY(!visibleTexts(window->contentItem()).contains(QStringLiteral("/orders")));
        QVERIFY(router.pop());
        QTRY_VERIFY(visibleTexts(window->contentItem()).contains(QStringLiteral("/orders")));
        QVERIFY(!visibleTexts(window->contentItem()).contains(QStringLiteral("/orders/o-1")));
    }

    void languageAndThemeChangesKeepPagesAndHistory()
    {
        TestScope test(TestScopeOptions::withoutScreensOf(QStringLiteral("orders")));
        QTRY_VERIFY(test.scope().locale().isLoaded());
        RootApplication root(test.scope());
        QVERIFY(root.start());
        auto *window = qobject_cast<QQuickWindow *>(root.window());
        Router &router = test.scope().router();
        QVERIFY(router.go(QStringLiteral("/orders")));
        QVERIFY(router.push(QStringLiteral("/orders/o-1")));
        QTRY_VERIFY(visibleTexts(window->contentItem()).contains(QStringLiteral("/orders/o-1")));
        // Both pages exist although only the top one is visible; the pointers are kept to be
        // compared after the changes.
        const QList<QQuickItem *> pagesBefore = pageItems(window->contentItem());
        QCOMPARE(pagesBefore.size(), 2);

        test.scope().locale().setLocale(QStringLiteral("ar"));
        test.scope().themeMode().setMode(ThemeModeNotifier::Dark);
        // The Arabic text shows that the new language has reached the page; without this wait the
        // pointers could be compared before anything had changed.
        QTRY_VERIFY(visibleTexts(window->contentItem()).contains(QStringLiteral("هذه الشاشة لم تُبنَ بعد")));
        QCOMPARE(pageItems(window->contentItem()), pagesBefore);
        QCOMPARE(router.location(), QStringLiteral("/orders/o-1"));
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/orders"));
    }
};

LEDROVA_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
