// The first-start pages (splash, language picker, onboarding), the main shell and the More
// screen on the real QML in a window, offscreen: where they lead, what each user sees, the
// live counts, sign-out, the two layouts and the accessible names. The shell's rules
// without a window are tested on their own first.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes every page in English and Arabic at
// phone and desktop widths there.

#include "app/feature_manifests.h"
#include "core/auth/auth_notifier.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/database.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_entry_points.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_state_controller.h"
#include "core/theme/font_loader.h"
#include "core/utils/clock.h"
#include "features/splash/providers/splash_navigator.h"
#include "shared/shell/main_shell_state.h"
#include "shared/shell/shell_destinations.h"
#include "shared/shell/sign_out.h"
#include "shared/widgets/snack_bar_host.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtEndian>
#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// The two sizes stand on either side of 600 px, the width at which layoutSwitchesAt600 sees the
// phone bar give way to the sidebar. Tests compare a row's size with kPhone to know which of the
// two menus to press.
const QSize kPhone(390, 844);
const QSize kDesktop(1280, 800);

// The role's id goes in twice, as role_id and inside role, so both always agree. `modules` is
// placed as given: {"returns"} arrives as an array of one string, while {} arrives as JSON null.
nlohmann::ordered_json profileAnswer(qint64 roleId, const nlohmann::ordered_json &modules)
{
    // nlohmann makes a JSON object of a braced list when each element is a pair that begins with a
    // string. One element of another form would turn the whole answer into an array.
    return {{"id", 7},
            {"f_name", "Mona"},
            {"l_name", "Haddad"},
            {"email", "mona@shop.test"},
            {"role_id", roleId},
            {"role", {{"id", roleId}, {"modules", modules}}}};
}

// Builds the profile through the same parsing as an answer of the server, without a scope or a
// sign-in, for the rules tested without a window.
CurrentUserProfile profileOf(qint64 roleId, const nlohmann::ordered_json &modules)
{
    return CurrentUserProfile::fromApiResponse(profileAnswer(roleId, modules));
}

// The order of the entries is kept, so comparing two such lists also checks the order in which a
// menu shows its entries.
QStringList pathsOf(const QList<ShellDestination> &entries)
{
    QStringList paths;
    for (const ShellDestination &entry : entries)
        paths << entry.path();
    return paths;
}

// The root window over a test container: the stored language (none: the first start), a
// signed-in user whose profile is given, the window's size.
class ShellUi
{
public:
    // `databaseFile`, when given, is the database file the program finds.
    explicit ShellUi(const std::optional<QString> &language = QStringLiteral("en"), QSize size = kDesktop,
                     std::optional<nlohmann::ordered_json> profile = profileAnswer(1, nlohmann::ordered_json::array()),
                     const std::optional<QByteArray> &databaseFile = std::nullopt)
    {
        // The scope comes first because databasePath() asks it for the documents directory. The
        // given file must then be in place before anything opens the database, or a new one would
        // be made there instead.
        test = std::make_unique<TestScope>();
        if (databaseFile)
            writeFile(databasePath(), *databaseFile);
        // Stored before the wait for the locale below, which reads it. With no language nothing is
        // stored, and the window behaves as on a first start.
        if (language)
            scope().preferences().setText(LocaleNotifier::preferenceKey, *language);
        // A failed check in this constructor returns from it at once, so the members set further
        // down stay null and the test is already marked as failed.
        QTRY_VERIFY(scope().locale().isLoaded());
        // It is nullopt that leaves the user signed out. An empty JSON object still signs in, with
        // a profile that grants nothing; emptyProfileSeesOnlyServiceItems relies on this
        // difference.
        if (profile) {
            waitForTask(scope().authNotifier().setAuth(QStringLiteral("shop.ledrova.app"), QStringLiteral("t-1")));
            waitForTask(scope().currentUserProfile().setFromApiResponse(*profile));
        }
        engine = test->makeEngine();
        scope().languageInstaller().addEngine(engine.get());
        // A qrc address is loaded synchronously, so the component can be created on the next line
        // without waiting for its status. When it does not compile, create() gives null and
        // errorString() tells why.
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
        root.reset(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The window gets its size before the wait, so the tests start from the layout of that
        // width and not from a switch between the two.
        window()->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    AppScope &scope() { return test->scope(); }
    QString databasePath() const { return QDir(test->documentsDir()).filePath(AppDatabase::fileName); }
    // Creates the directory when it is missing and replaces a file that is there. Empty bytes
    // leave a file of 0 bytes, which the "empty" database row needs. The file is flushed and
    // closed when `file` goes out of scope, so it is complete once this returns.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Null when Main.qml was not created or its root is not a window.
    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(root.get()); }
    // Looks once, without waiting, and gives null when there is no such item. That suits checks
    // that something is absent; to use an item, call item(), which waits for it.
    QQuickItem *find(const QString &name) { return findQuickItem(window()->contentItem(), name); }
    // The item once it is made and laid out.
    QQuickItem *item(const QString &name)
    {
        // Set by each try of the loop below, so after a timeout it holds the last lookup: null, or
        // an item that exists but has no size yet.
        QQuickItem *found = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain `return`, which does not compile
        // in a function that returns a pointer. The lambda takes that return, and the failure is
        // still recorded for the test.
        [&] { QTRY_VERIFY((found = find(name)) && found->width() > 0 && found->height() > 0); }();
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }
    bool shown(const QString &name)
    {
        // isVisible() is false as well when a parent is hidden, so an item inside a hidden bar
        // counts as not shown. This does not wait; wrap it in QTRY_VERIFY after a change that
        // takes a few frames.
        QQuickItem *found = find(name);
        return found && found->isVisible();
    }
    // A refused location marks the test as failed but returns from this helper alone: the lines
    // after the call still run.
    void go(const QString &location) { QVERIFY(scope().router().go(location)); }
    QString route() { return scope().router().routeName(); }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    void click(const QString &name) { click(item(name)); }
    // Scrolls the More screen to its end, where sign-out stands.
    void scrollMoreToEnd()
    {
        QQuickItem *content = item(QStringLiteral("moreContent"));
        // The content gets its height when it is laid out. Read earlier, it would be 0 and the
        // screen would stay at its top.
        QTRY_VERIFY(content->property("contentHeight").toReal() > 0);
        // The largest offset is the content's height less the visible height: 1200 in 700 scrolls
        // to 500. Content of 600 in 700 would give -100, which qMax holds at 0. The scroll is
        // needed because a mouse click hits a point of the window, so its target must be within
        // it.
        content->setProperty("contentY", qMax(0.0, content->property("contentHeight").toReal() - content->height()));
    }
    // Sends a real click to the window at the item's centre, so whatever lies on top at that point
    // receives it. A button covered by a dialog is not pressed.
    void click(QQuickItem *target)
    {
        // Null is what item() hands over after its timeout; the click is then left out.
        QVERIFY(target);
        QTRY_VERIFY(target->width() > 0 && target->height() > 0);
        QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(target));
    }
    QPoint centreOf(QQuickItem *target)
    {
        // Mouse events take window coordinates, so the centre is mapped through all parents. That
        // includes scrolling and a mirrored layout, hence call it again after either changed.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    bool standsRight(QQuickItem *target)
    {
        // Judged by the item's centre against the middle of the window: at 390 px wide, a centre
        // at 300 is right of 195 and one at 60 is not. The right-to-left tests use it to see a
        // layout mirrored.
        return target->mapToScene(QPointF(target->width() / 2, 0)).x() > window()->width() / 2.0;
    }
    int sidebarEntryCount() { return item(QStringLiteral("sidebarEntries"))->property("count").toInt(); }
    QStringList audit() { return controlsWithoutAccessibleName(window()->contentItem()); }
    // `count` must be at least 1, since the query's first row is made without a look at it. The
    // rows join whatever earlier calls inserted.
    void insertOrders(int count, const QString &status)
    {
        // The recursive query counts from 1 to `count` and inserts one order for each number. The
        // batch number keeps the ids of separate calls apart: 99 pending orders are pending0-1 to
        // pending0-99, and 5 completed ones after them completed1-1 to completed1-5. The values
        // bind in the order of the question marks: count, id prefix, status. The table changed is
        // named last.
        waitForTask(scope().appDatabase().customUpdate(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO orders (id, order_amount, order_status) "
                           "SELECT ? || '-' || i, 10, ? FROM n"),
            {qint64(count), status + QString::number(nextBatch++), status}, {QStringLiteral("orders")}));
    }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // window goes before the engine that runs its QML, and both go before the scope they use.
    std::unique_ptr<TestScope> test;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    // Raised by each insertOrders(), so two calls with the same status do not collide on the
    // orders' ids.
    int nextBatch = 0;
};

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty bytes as a file of 0 bytes.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that no reader takes for a database.
QByteArray randomBytes(int size)
{
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(42);
    QByteArray bytes(size, '\0');
    // bounded(256) draws from 0 to 255, the whole range of a byte.
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A new database file as this version writes it.
QByteArray newDatabase()
{
    // A scope of its own, with its own documents directory: the file is made here and handed on as
    // bytes, and a test later writes them into another scope's directory.
    TestScope made;
    AppDatabase &db = made.scope().appDatabase();
    // The rows do not matter. Waiting for a query makes sure the database has been opened and has
    // its tables before it is closed.
    waitForTask(db.select(db.syncQueue()).get());
    // Closed before the file is read, so that what was written is in the file itself and not still
    // held by the connection.
    waitForTask(db.close());
    return fileBytes(QDir(made.documentsDir()).filePath(AppDatabase::fileName));
}

// The first pages of a new database file: its header is whole, its tables are not.
QByteArray truncatedDatabase()
{
    // Three pages of 4096 bytes, 12288 bytes in all. SQLite's header takes the first 100 bytes and
    // so survives, while the pages it refers to further on are cut off.
    return newDatabase().left(3 * 4096);
}

// The schema version of a file a later app wrote.
const int newerSchemaVersion = AppDatabase::schemaVersion(featureManifests()) + 4;

// A whole file whose schema version (the header's user_version, big-endian at byte 60) is
// that of a newer version of the app.
QByteArray newerDatabase()
{
    QByteArray bytes = newDatabase();
    // Overwrites the four bytes 60 to 63 in place and leaves the rest whole, so nothing but the
    // version can be the reason for refusing the file. Version 11, for example, is stored as 00 00
    // 00 0B.
    qToBigEndian<qint32>(newerSchemaVersion, bytes.data() + 60);
    return bytes;
}

// A full sync that runs until the test lets it end.
class HeldSync : public QObject
{
    Q_OBJECT
public:
    // Each call counts itself, then waits for the signal. One finish() ends the runs waiting at
    // that moment; a run begun later needs a finish() of its own.
    QCoro::Task<> run()
    {
        // Counted before the first wait. A QCoro task runs up to there as soon as it is called, so
        // a test can read the number right after the step that starts a sync.
        ++started;
        co_await qCoro(this, &HeldSync::finished);
    }
    void finish() { Q_EMIT finished(); }
    int started = 0;
Q_SIGNALS:
    void finished();
};
// A secure store whose removals wait until the test opens it.
class HeldRemovalStore final : public QObject, public SecureStore
{
    Q_OBJECT
public:
    // Reading and writing go straight to the store in memory; only removals are held back.
    QCoro::Task<std::optional<QString>> read(QString key) override { return m_values.read(key); }
    QCoro::Task<void> write(QString key, QString value) override { return m_values.write(key, value); }
    // The key is taken by value because it is used after the wait, when the caller's string may be
    // gone.
    QCoro::Task<void> remove(QString key) override
    {
        // Without this check a removal begun after release() would wait for a signal that has
        // already been sent, and never end.
        if (!m_open)
            co_await qCoro(this, &HeldRemovalStore::released);
        co_await m_values.remove(key);
    }
    void release()
    {
        // Set before the signal goes out: a caller resumed by it may go on to remove its next key,
        // and that removal must find the store open.
        m_open = true;
        Q_EMIT released();
    }
    // Stays true for a key whose removal is waiting, which is how a test sees that the sign-out
    // has not reached the store yet.
    bool contains(const QString &key) const { return m_values.contains(key); }
Q_SIGNALS:
    void released();

private:
    InMemorySecureStore m_values;
    bool m_open = false;
};
} // namespace

// Qt Test runs the private slots in the order they stand here, and a slot ending in _data fills
// the rows for the test of that name. The class keeps no members between tests; each one builds
// what it needs, so a test can be run on its own.
class TestShellScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so texts are measured with the app's own fonts. When it fails,
    // Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // --- the rules, without a window

    // Every page the sidebar, the More screen and the phone bar open is a route of the table,
    // and the page it resolves to (its screen, or the page saying it is not built yet) loads.
    void everyMenuEntryOpensAPageThatLoads()
    {
        TestScope test;
        const std::unique_ptr<QQmlEngine> engine = test.makeEngine();
        Router &router = test.scope().router();
        const FeatureManifests &manifests = test.scope().manifests();
        // A page that stands in several menus is checked once for each of them, since each menu
        // builds its own entry with its own path and route name.
        const QList<ShellDestination> entries = ShellDestinations::sidebar(manifests)
            + ShellDestinations::moreModules(manifests) + ShellDestinations::phoneTabs(manifests);
        for (const ShellDestination &entry : entries) {
            const QString name = entry.routeName.toString();
            const NavigatorPage page = router.pageFor(entry.path());
            // Compares the route the path leads to with the route the entry names, so a path that
            // resolves to some other page fails here even if that page loads.
            QCOMPARE(page.routeName(), name);
            QQmlComponent screen(engine.get(), page.screenUrl);
            // The page is compiled, not created: an unknown type or a syntax error shows up, while
            // its bindings do not run. The route's name goes into the message to tell which entry
            // failed.
            QVERIFY2(screen.isReady(), qPrintable(name + QStringLiteral(": ") + screen.errorString()));
        }
    }

    void menusFollowThePermissions_data()
    {
        QTest::addColumn<CurrentUserProfile>("profile");
        QTest::addColumn<QStringList>("sidebar");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("posButton");
        // The full menus are taken from the manifests, so a new entry needs no change in the first
        // row. The other rows spell their paths out, and so notice an entry that asks for the
        // wrong permission.
        const QStringList everySidebarPath = pathsOf(ShellDestinations::sidebar(featureManifests()));
        const QStringList everyModulePath = pathsOf(ShellDestinations::moreModules(featureManifests()));
        // The module list is empty and yet everything shows: role 1 is let through by its id, not
        // by its modules.
        QTest::newRow("role 1, whatever its list")
            << profileOf(1, nlohmann::ordered_json::array()) << everySidebarPath << everyModulePath << true;
        // "More" ends every sidebar: the returns, categories and stock are found there.
        QTest::newRow("empty profile") << CurrentUserProfile{} << QStringList{"/service-items", "/more"}
                                       << QStringList{"/service-items"} << false;
        // The one module adds two pages to the More screen and none to the sidebar, so the sidebar
        // is the same as for an empty profile.
        QTest::newRow("returns only") << profileOf(3, {"returns"}) << QStringList{"/service-items", "/more"}
                                      << QStringList{"/returns/sales", "/returns/purchase", "/service-items"} << false;
        // One module can open several entries: "account" gives accounts, which stands in the
        // sidebar alone, and tax, which stands in both menus. Tax comes before the service items
        // in one menu and after them in the other, as each menu has its own order. "pos" adds no
        // entry, just the sales button.
        QTest::newRow("account opens accounts and tax")
            << profileOf(3, {"account", "pos"}) << QStringList{"/accounts", "/tax", "/service-items", "/more"}
            << QStringList{"/service-items", "/tax"} << true;
        QTest::newRow("employee roles open users") << profileOf(4, {"employeeRole", "setting"})
                                                   << QStringList{"/users", "/service-items", "/settings", "/more"}
                                                   << QStringList{"/service-items", "/users", "/settings"} << false;
    }

    void menusFollowThePermissions()
    {
        QFETCH(CurrentUserProfile, profile);
        QFETCH(QStringList, sidebar);
        QFETCH(QStringList, modules);
        QFETCH(bool, posButton);
        const FeatureManifests &manifests = featureManifests();
        // Each menu holds every entry the manifests give a place in it.
        const std::vector<MenuEntry> declared = manifests.every(&FeatureManifest::menu);
        // A place above 0 means the entry stands in that menu. Counting the declared entries here
        // catches one that sidebar() leaves out, which a comparison of its own results could not.
        // The cast is there because QCOMPARE wants the same type on both sides.
        QCOMPARE(ShellDestinations::sidebar(manifests).size(),
                 qsizetype(std::ranges::count_if(declared, [](const MenuEntry &entry) { return entry.sidebar > 0; })));
        QCOMPARE(ShellDestinations::moreModules(manifests).size(),
                 qsizetype(std::ranges::count_if(declared, [](const MenuEntry &entry) { return entry.more > 0; })));
        // Filtered from the full menu for the row's profile; the comparison covers the order as
        // well as the paths.
        QCOMPARE(pathsOf(ShellDestinations::visibleTo(ShellDestinations::sidebar(manifests), profile)), sidebar);
        QCOMPARE(pathsOf(ShellDestinations::visibleTo(ShellDestinations::moreModules(manifests), profile)), modules);
        // The sales button is no menu entry, so its permission is asked for separately.
        QCOMPARE(profile.hasPermission(ModulePermission::pos), posButton);
    }

    void currentEntryAndTab_data()
    {
        QTest::addColumn<QString>("location");
        // Empty where no entry of the sidebar is to be marked.
        QTest::addColumn<QString>("sidebarPath");
        // The phone bar's tabs count from 0: dashboard, orders, accounts, More. -1 means that no
        // tab is selected.
        QTest::addColumn<int>("tab");
        QTest::newRow("dashboard") << "/dashboard"
                                   << "/dashboard" << 0;
        QTest::newRow("sales screen: the round button's, no tab") << "/pos"
                                                                  << "" << -1;
        // A page below an entry's page marks that entry: the refund of order o-1 still belongs to
        // /orders.
        QTest::newRow("refund under orders") << "/orders/o-1/refund"
                                             << "/orders" << 1;
        QTest::newRow("account statement") << "/accounts/a-1/statement"
                                           << "/accounts" << 2;
        // Purchasing has one sidebar entry, /purchase, for pages whose own paths begin
        // differently. On the phone, which has no tab for it, they fall under More.
        QTest::newRow("new purchase order") << "/purchase-orders/new"
                                            << "/purchase" << 3;
        QTest::newRow("purchase invoices") << "/purchase-invoices"
                                           << "/purchase" << 3;
        QTest::newRow("More screen") << "/more"
                                     << "/more" << 3;
        QTest::newRow("settings") << "/settings"
                                  << "/settings" << 3;
        // Pages reached through More stay under More.
        QTest::newRow("categories") << "/categories"
                                    << "" << 3;
        QTest::newRow("stock list") << "/stock"
                                    << "" << 3;
        QTest::newRow("sales returns") << "/returns/sales/r-1"
                                       << "" << 3;
        // Reached from the purchase page, under its entry as the rest of purchasing.
        QTest::newRow("supplier dues") << "/supplier-dues"
                                       << "/purchase" << 3;
        QTest::newRow("supplier ledger") << "/supplier-dues/s-1"
                                         << "/purchase" << 3;
        QTest::newRow("supplier payments") << "/supplier-payments"
                                           << "/purchase" << 3;
        QTest::newRow("trial balance") << "/reports/trial-balance"
                                       << "/reports" << 3;
        // The "pos" in the query must not be read as the sales screen, which would give tab -1.
        // The path before the question mark decides: no sidebar entry, and tab 0.
        QTest::newRow("query kept apart") << "/scanner?mode=pos"
                                          << "" << 0;
    }

    void currentEntryAndTab()
    {
        QFETCH(QString, location);
        QFETCH(QString, sidebarPath);
        QFETCH(int, tab);
        // A location without an entry gives no value, which the rows write as an empty string.
        QCOMPARE(ShellDestinations::currentSidebarPath(featureManifests(), location).value_or(QString()), sidebarPath);
        // Compared as a number, so that the rows can hold -1 for "no tab".
        QCOMPARE(int(ShellDestinations::phoneTabFor(featureManifests(), location)), tab);
    }

    void badgeText()
    {
        // 0 gives an empty text and so nothing to show. 99 is the last number written out; from
        // 100 on the text stays at "99+", which keeps the badge narrow.
        QCOMPARE(MainShellState::badgeText(0), QString());
        QCOMPARE(MainShellState::badgeText(1), QStringLiteral("1"));
        QCOMPARE(MainShellState::badgeText(99), QStringLiteral("99"));
        QCOMPARE(MainShellState::badgeText(100), QStringLiteral("99+"));
    }

    // Activations while a full sync runs start none; the first after it ended does.
    void becomingActiveStartsOneFullSync()
    {
        TestScope test;
        HeldSync sync;
        // The lambda holds a reference to `sync`, so `sync` has to outlive the runs it starts.
        test.scope().syncEntryPoints().setFullSync([&sync] { return sync.run(); });
        MainShellState state(test.scope(), nullptr);
        state.applicationStateChanged(Qt::ApplicationActive);
        state.applicationStateChanged(Qt::ApplicationInactive);
        state.applicationStateChanged(Qt::ApplicationActive);
        // Two activations, but one start: the first run is still waiting in HeldSync when the app
        // comes back.
        QCOMPARE(sync.started, 1);
        // A second "active" in a row, without a state between, must not start a sync either.
        state.applicationStateChanged(Qt::ApplicationActive);
        state.applicationStateChanged(Qt::ApplicationInactive);
        state.applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(sync.started, 1);
        QVERIFY(test.scope().syncEntryPoints().isFullSyncRunning());

        sync.finish();
        // The flag is cleared once the waiting coroutine has gone on after the signal, which may
        // take a turn of the event loop.
        QTRY_VERIFY(!test.scope().syncEntryPoints().isFullSyncRunning());
        // The app leaves the active state first, so that the next line is a real return to it.
        // Hidden is used here where the steps above used inactive.
        state.applicationStateChanged(Qt::ApplicationHidden);
        state.applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(sync.started, 2);
        // Ends the second run too, so that no coroutine still waits on `sync` when the test
        // returns.
        sync.finish();
    }

    void backOnThePhoneLeadsHomeThenOut()
    {
        TestScope test;
        MainShellState state(test.scope(), nullptr);
        Router &router = test.scope().router();
        QVERIFY(router.go(QStringLiteral("/orders")));
        // Away from the dashboard, back leads there and neither shows the hint nor counts as its
        // first press: the next back shows the hint, and the one after it exits.
        QCOMPARE(state.handleBack(), MainShellState::WentToDashboard);
        QCOMPARE(router.location(), QStringLiteral("/dashboard"));
        QCOMPARE(state.handleBack(), MainShellState::ShowExitHint);
        // The scope's clock is moved by the test, so the time between two presses passes without a
        // wait. One second is still soon enough to exit.
        test.clock().advanceSeconds(1);
        QCOMPARE(state.handleBack(), MainShellState::Exit);

        // Two backs 3 s apart show the hint twice.
        MainShellState later(test.scope(), nullptr);
        // A new state object remembers no earlier press, and the router already stands on the
        // dashboard, so the first back goes straight to the hint.
        QCOMPARE(later.handleBack(), MainShellState::ShowExitHint);
        test.clock().advanceSeconds(3);
        QCOMPARE(later.handleBack(), MainShellState::ShowExitHint);
    }

    // --- the first start

    // By keyboard: Tab reaches each card, which then shows its accent border; Enter chooses.
    void languagePickerByKeyboard()
    {
        // No stored language and no signed-in user: the first start.
        ShellUi ui(std::nullopt, kDesktop, std::nullopt);
        // The splash waits on the test's scheduler, so moving it by the minimum wait ends the
        // splash at once and without real time passing.
        ui.test->scheduler().advance(SplashNavigator::minimumWait);
        QCOMPARE(ui.route(), QStringLiteral("language-picker"));
        QQuickItem *arabic = ui.item(QStringLiteral("arabicCard"));
        QQuickItem *english = ui.item(QStringLiteral("englishCard"));
        // The card's type is not known in C++, so the way to its border goes through QML
        // properties: the background item, its grouped `border` object, then that object's width.
        // It is 1 at rest and 2 with keyboard focus.
        const auto borderOf = [](QQuickItem *card) {
            return card->property("background")
                .value<QQuickItem *>()
                ->property("border")
                .value<QObject *>()
                ->property("width");
        };
        QCOMPARE(borderOf(arabic).toInt(), 1);
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QTRY_VERIFY(arabic->hasActiveFocus());
        // visualFocus is true just for focus that came by keyboard, unlike activeFocus, which a
        // mouse press can give too.
        QVERIFY(arabic->property("visualFocus").toBool());
        QCOMPARE(borderOf(arabic).toInt(), 2);
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QTRY_VERIFY(english->hasActiveFocus());
        QCOMPARE(borderOf(arabic).toInt(), 1);
        // The second Tab moved the focus to the English card, so Return must choose English and
        // not the card focused first.
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QCOMPARE(ui.scope().locale().localeCode(), QStringLiteral("en"));
        QTRY_COMPARE(ui.route(), QStringLiteral("onboarding"));
    }

    void firstStartChoosesALanguageAndWalksThroughOnboarding()
    {
        ShellUi ui(std::nullopt, kPhone, std::nullopt);
        QVERIFY(ui.shown(QStringLiteral("splashScreen")));
        ui.test->scheduler().advance(SplashNavigator::minimumWait);
        QCOMPARE(ui.route(), QStringLiteral("language-picker"));

        // A press dragged off a card chooses nothing.
        QQuickItem *english = ui.item(QStringLiteral("englishCard"));
        // Press, move and release are sent separately because a click helper would release where
        // it pressed. The point (5, 5) lies in the window's corner, outside the card.
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, ui.centreOf(english));
        QTRY_VERIFY(english->property("pressed").toBool());
        QTest::mouseMove(ui.window(), QPoint(5, 5));
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!english->property("pressed").toBool());
        QCOMPARE(ui.route(), QStringLiteral("language-picker"));
        // Still no value at all, as opposed to a default language: nothing was chosen.
        QCOMPARE(ui.scope().locale().locale(), std::nullopt);

        // Arabic: right to left before the introduction shows; its card stands at the right.
        QVERIFY(ui.standsRight(ui.item(QStringLiteral("englishCard"))));
        ui.click(QStringLiteral("arabicCard"));
        QCOMPARE(ui.scope().locale().localeCode(), QStringLiteral("ar"));
        QVERIFY(ui.scope().locale().isRtl());
        QCOMPARE(ui.route(), QStringLiteral("onboarding"));
        // The skip button stands at the right in English and moves to the left when the layout is
        // mirrored. Mirroring takes effect with the next layout, hence the wait.
        QTRY_VERIFY(!ui.standsRight(ui.item(QStringLiteral("skipButton"))));
        QCOMPARE(ui.text(QStringLiteral("skipButton")), QStringLiteral("تخطي"));

        QQuickItem *pages = ui.item(QStringLiteral("onboardingPages"));
        // Right to left, the active dot starts at the right and moves left.
        QQuickItem *activeDot = ui.item(QStringLiteral("activeDot"));
        QVERIFY(ui.standsRight(activeDot));
        // Kept before the first press, as the starting point that the dot's movement is measured
        // from.
        const qreal firstDotX = activeDot->x();
        // Three presses lead from page 0 to page 3. The label is read before each press, so "next"
        // is checked on the pages 0, 1 and 2, and the last page is left for after the loop.
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(pages->property("currentIndex").toInt(), page);
            QCOMPARE(ui.item(QStringLiteral("onboardingNext"))->property("label").toString(), QStringLiteral("التالي"));
            ui.click(QStringLiteral("onboardingNext"));
        }
        QCOMPARE(pages->property("currentIndex").toInt(), 3);
        // Three steps to the left must come to more than 40 px. The check is tried again until the
        // dot has arrived.
        QTRY_VERIFY(activeDot->x() < firstDotX - 40);
        QCOMPARE(ui.item(QStringLiteral("onboardingNext"))->property("label").toString(), QStringLiteral("ابدأ الآن"));
        // Back to the third page by swiping: "Next" again.
        pages->setProperty("currentIndex", 2);
        QCOMPARE(ui.item(QStringLiteral("onboardingNext"))->property("label").toString(), QStringLiteral("التالي"));
        pages->setProperty("currentIndex", 3);
        // On the last page the same button leaves the introduction.
        ui.click(QStringLiteral("onboardingNext"));
        QCOMPARE(ui.route(), QStringLiteral("login"));
        // The login replaces the pages before it, so back cannot return to the introduction.
        QVERIFY(!ui.scope().router().canPop());
    }

    void skipGoesToTheLogin()
    {
        ShellUi ui(QStringLiteral("en"), kDesktop, std::nullopt);
        // Goes there directly, without the splash and the picker. The language is stored as
        // English, so the skip button stands at the right here.
        ui.go(QStringLiteral("/onboarding"));
        QVERIFY(ui.standsRight(ui.item(QStringLiteral("skipButton"))));
        QCOMPARE(ui.text(QStringLiteral("skipButton")), QStringLiteral("Skip"));
        ui.click(QStringLiteral("skipButton"));
        QCOMPARE(ui.route(), QStringLiteral("login"));
    }

    void storedSignInOpensTheShell()
    {
        ShellUi ui;
        int syncs = 0;
        // Holds the sync that opening the shell starts, so the test decides when it ends. It is
        // set before the splash is over, since the shell would otherwise start the app's own sync.
        HeldSync sync;
        ui.scope().syncEntryPoints().setFullSync([&] {
            ++syncs;
            return sync.run();
        });
        ui.test->scheduler().advance(SplashNavigator::minimumWait);
        QCOMPARE(ui.route(), QStringLiteral("dashboard"));
        // Entering the shell starts exactly one sync, not one for the shell and another for the
        // app being active.
        QCOMPARE(syncs, 1);
        // The shell and its first page build over a few frames.
        QTRY_VERIFY(ui.shown(QStringLiteral("mainShell")));
        QTRY_VERIFY(ui.shown(QStringLiteral("dashboardScreen")));
        // Lets the held run end before `sync` goes out of scope.
        sync.finish();
    }

    // --- the shell

    void layoutSwitchesAt600()
    {
        // 599 is the last width with the phone's layout and 600 the first with the sidebar.
        ShellUi ui(QStringLiteral("en"), QSize(599, 800));
        ui.go(QStringLiteral("/dashboard"));
        QQuickItem *page = ui.item(QStringLiteral("dashboardScreen"));
        QVERIFY(ui.shown(QStringLiteral("phoneBottomBar")));
        QVERIFY(!ui.shown(QStringLiteral("shellSidebar")));
        ui.window()->resize(600, 800);
        QTRY_VERIFY(ui.shown(QStringLiteral("shellSidebar")));
        QVERIFY(!ui.shown(QStringLiteral("phoneBottomBar")));
        // It must be the very same item as before the resize: the page is kept, not built again,
        // so what a user typed or scrolled to survives turning the device.
        QCOMPARE(ui.find(QStringLiteral("dashboardScreen")), page);
        // The page fills what the sidebar leaves, at the end side.
        QTRY_COMPARE(page->mapToScene(QPointF(0, 0)).x(), 260.0);
    }

    // A snack bar stands above the phone's bottom bar, not over its tabs; at desktop width,
    // and on a page that covers the shell, at the window's bottom.
    void aSnackBarStandsAboveTheBottomBar()
    {
        ShellUi ui(QStringLiteral("en"), kPhone);
        ui.go(QStringLiteral("/dashboard"));
        QQuickItem *pages = ui.item(QStringLiteral("shellPages"));
        // Gives the instance that the QML of this engine uses. One made separately in C++ would
        // announce to nobody.
        auto *host =
            ui.engine->singletonInstance<SnackBarHost *>(qmlTypeId("Ledrova.Layers.Shared", 1, 0, "SnackBarHost"));
        // Looked up as a QObject child because a popup is no item itself, so find(), which walks
        // the tree of items, would not meet it.
        QObject *snack = ui.root->findChild<QObject *>(QStringLiteral("windowSnackBar"));
        QVERIFY(host && snack);
        const auto bottom = [snack] { return snack->property("y").toReal() + snack->property("height").toReal(); };
        host->announce(QStringLiteral("Saved"), 1);
        QTRY_VERIFY(snack->property("opened").toBool());
        // The snack bar's lower edge may reach the lower edge of the pages, where the phone bar
        // begins, but not pass it.
        QTRY_VERIFY(bottom() <= pages->mapToScene(QPointF(0, pages->height())).y());
        // It must also stand close above that edge. If the pages ended at 780, its lower edge
        // would have to lie above 740 and at most at 780.
        QVERIFY(bottom() > pages->mapToScene(QPointF(0, pages->height())).y() - 40);

        ui.window()->resize(kDesktop);
        QTRY_VERIFY(!ui.shown(QStringLiteral("phoneBottomBar")));
        // A margin of 16 px at the window's bottom: 800 - 16 = 784.
        QTRY_COMPARE(bottom(), kDesktop.height() - 16.0);
        ui.window()->resize(kPhone);
        QTRY_VERIFY(ui.shown(QStringLiteral("phoneBottomBar")));
        // The login covers the whole shell, so the room kept for the bottom bar has to be given
        // back: the inset returns to 0.
        ui.go(QStringLiteral("/login"));
        QTRY_VERIFY(!ui.shown(QStringLiteral("phoneBottomBar")));
        QTRY_COMPARE(host->bottomInset(), 0.0);
    }

    void superAdminSeesEveryEntry()
    {
        ShellUi ui;
        // A page without an entry of its own, to see that the entry it belongs to is marked below.
        ui.go(QStringLiteral("/purchase-orders/new"));
        // Role 1 sees the whole sidebar. The number is written out here, so adding an entry to the
        // sidebar means changing it.
        QTRY_COMPARE(ui.sidebarEntryCount(), 18);
        QVERIFY(ui.shown(QStringLiteral("sidebarPosButton")));
        QCOMPARE(ui.text(QStringLiteral("sidebarUserName")), QStringLiteral("Mona Haddad"));
        QVERIFY(ui.item(QStringLiteral("sidebarEntry:/purchase"))->property("current").toBool());
        QVERIFY(!ui.item(QStringLiteral("sidebarEntry:/dashboard"))->property("current").toBool());

        ui.click(QStringLiteral("sidebarEntry:/reports"));
        QCOMPARE(ui.scope().router().location(), QStringLiteral("/reports"));
        // The sidebar switches pages and does not stack them, so there is nothing to go back to.
        QVERIFY(!ui.scope().router().canPop());
        ui.click(QStringLiteral("sidebarPosButton"));
        QCOMPARE(ui.route(), QStringLiteral("pos"));
    }

    void emptyProfileSeesOnlyServiceItems()
    {
        // The user is signed in but has neither role nor modules, nor a name.
        ShellUi ui(QStringLiteral("en"), kDesktop, nlohmann::ordered_json::object());
        ui.go(QStringLiteral("/dashboard"));
        // The two entries are service items, which asks for no permission, and More, which ends
        // each sidebar.
        QTRY_COMPARE(ui.sidebarEntryCount(), 2);
        QVERIFY(ui.find(QStringLiteral("sidebarEntry:/service-items")));
        QVERIFY(ui.find(QStringLiteral("sidebarEntry:/more")));
        // At desktop width More is the way to what the sidebar leaves out.
        ui.window()->grabWindow(); // the list places its two rows when the window is polished
        ui.click(QStringLiteral("sidebarEntry:/more"));
        QTRY_COMPARE(ui.route(), QStringLiteral("more"));
        QTRY_VERIFY(ui.item(QStringLiteral("sidebarEntry:/more"))->property("current").toBool());
        ui.go(QStringLiteral("/dashboard"));
        // Signing out must stay possible for a user who may do nothing else.
        QVERIFY(ui.shown(QStringLiteral("sidebarLogout")));
        QVERIFY(!ui.shown(QStringLiteral("sidebarPosButton")));
        // The profile has no name, so the line for it is hidden and not left empty.
        QVERIFY(!ui.shown(QStringLiteral("sidebarUserName")));

        // The phone bar is not filtered.
        ui.window()->resize(kPhone);
        QTRY_VERIFY(ui.shown(QStringLiteral("phoneBottomBar")));
        for (const char *tab : {"/dashboard", "/orders", "/accounts", "/more"})
            QVERIFY(ui.shown(QStringLiteral("phoneTab:") + QLatin1String(tab)));
        QVERIFY(ui.shown(QStringLiteral("phonePosButton")));
        QVERIFY(ui.item(QStringLiteral("phoneTab:/dashboard"))->property("selected").toBool());
        // The tab opens accounts although the profile lacks that permission: the bar shows its
        // tabs to everyone.
        ui.click(QStringLiteral("phoneTab:/accounts"));
        QCOMPARE(ui.scope().router().location(), QStringLiteral("/accounts"));
        QVERIFY(ui.item(QStringLiteral("phoneTab:/accounts"))->property("selected").toBool());
        ui.click(QStringLiteral("phonePosButton"));
        QCOMPARE(ui.route(), QStringLiteral("pos"));
        // The sales screen selects no tab; a page reached through More keeps More selected.
        for (const char *tab : {"/dashboard", "/orders", "/accounts", "/more"})
            QVERIFY(!ui.item(QStringLiteral("phoneTab:") + QLatin1String(tab))->property("selected").toBool());
        ui.go(QStringLiteral("/categories"));
        QTRY_VERIFY(ui.item(QStringLiteral("phoneTab:/more"))->property("selected").toBool());
        QVERIFY(!ui.item(QStringLiteral("phoneTab:/dashboard"))->property("selected").toBool());
    }

    // The profile changes while the shell is shown: the menus follow at once.
    void grantedModulesAppearWithoutLeavingThePage()
    {
        // The "returns" module gives the first three cards; "product" is granted further down,
        // while the screen stays open.
        ShellUi ui(QStringLiteral("en"), kPhone, profileAnswer(3, {"returns"}));
        ui.go(QStringLiteral("/more"));
        QQuickItem *grid = ui.item(QStringLiteral("moduleGrid"));
        QTRY_VERIFY(ui.find(QStringLiteral("module:/returns/sales")));
        QVERIFY(ui.find(QStringLiteral("module:/returns/purchase")));
        QVERIFY(ui.find(QStringLiteral("module:/service-items")));
        QVERIFY(!ui.find(QStringLiteral("module:/products")));
        // The order of the cards is read from their left edges within the grid. This works for
        // cards that share a row, and in English, where the first card stands at the left.
        const auto xOf = [&](const char *path) {
            return ui.item(QLatin1String(path))->mapToItem(grid, QPointF(0, 0)).x();
        };
        QTRY_VERIFY(xOf("module:/returns/sales") < xOf("module:/returns/purchase"));
        QVERIFY(xOf("module:/returns/purchase") < xOf("module:/service-items"));

        // Replaces the whole profile, so "returns" is named again; left out, its cards would go.
        waitForTask(ui.scope().currentUserProfile().setFromApiResponse(profileAnswer(3, {"returns", "product"})));
        QTRY_VERIFY(ui.find(QStringLiteral("module:/products")));
        // The new card takes its place at the front and not at the end. The others move when the
        // grid is laid out again, hence the wait.
        QTRY_VERIFY(xOf("module:/products") < xOf("module:/returns/sales"));
        QCOMPARE(ui.route(), QStringLiteral("more"));
        ui.click(QStringLiteral("module:/returns/sales"));
        QCOMPARE(ui.scope().router().location(), QStringLiteral("/returns/sales"));

        // The braces give null for the modules, so this is role 1 without a list, and it still
        // sees every module.
        waitForTask(ui.scope().currentUserProfile().setFromApiResponse(profileAnswer(1, {})));
        ui.go(QStringLiteral("/more"));
        QTRY_VERIFY(ui.find(QStringLiteral("module:/settings")));
        const QList<ShellDestination> modules = ShellDestinations::moreModules(featureManifests());
        QVERIFY(!modules.isEmpty());
        // Counts the declared modules that have a card, so a missing card shows as a smaller
        // number.
        qsizetype cards = 0;
        for (const ShellDestination &module : modules)
            cards += ui.find(QStringLiteral("module:") + module.path()) ? 1 : 0;
        QCOMPARE(cards, modules.size());
    }

    void ordersBadgeStopsAt99()
    {
        ShellUi ui(QStringLiteral("en"), kPhone);
        ui.go(QStringLiteral("/dashboard"));
        // With no orders there is no badge at all, rather than a badge with 0.
        QVERIFY(!ui.shown(QStringLiteral("ordersBadge")));
        ui.insertOrders(99, QStringLiteral("pending"));
        // Completed orders must not count. If they did, 99 + 5 = 104 would show as "99+" and not
        // as "99".
        ui.insertOrders(5, QStringLiteral("completed"));
        QTRY_VERIFY(ui.shown(QStringLiteral("ordersBadge")));
        QTRY_COMPARE(ui.text(QStringLiteral("ordersBadgeText")), QStringLiteral("99"));
        // The hundredth pending order is the first that the badge no longer writes out.
        ui.insertOrders(1, QStringLiteral("pending"));
        QTRY_COMPARE(ui.text(QStringLiteral("ordersBadgeText")), QStringLiteral("99+"));
    }

    void syncStatusFollowsTheQueue()
    {
        ShellUi ui;
        ui.go(QStringLiteral("/dashboard"));
        SyncStateController &state = ui.scope().syncState();
        SyncQueueDao &queue = ui.scope().syncQueueDao();
        // Until the first sync ends it is running, whatever waits meanwhile.
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Syncing..."));
        // "Products" is not written like the full pull's own phase "products", for which the
        // status would read "Fetching Products"; so the text stays at "Syncing...".
        state.publish({.isSyncing = true, .phase = QStringLiteral("Products"), .progress = 40});
        for (int i = 0; i < 3; ++i) {
            // Different ids, p-0 to p-2, so the queue holds three separate changes.
            waitForTask(queue.enqueue(SyncQueueRequest{QStringLiteral("product"), QStringLiteral("p-%1").arg(i),
                                                       QStringLiteral("create"), QStringLiteral("/products"),
                                                       QStringLiteral("POST"), QStringLiteral("{}")}));
        }
        // The row's count already follows the queue while its text still says that a sync runs: a
        // running sync goes before what waits.
        QTRY_COMPARE(ui.item(QStringLiteral("syncStatusRow"))->property("count").toInt(), 3);
        QCOMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Syncing..."));
        // With the sync over, the waiting changes come to the front: 3 of them.
        state.publish({.isSyncing = false, .progress = 100, .lastSyncAt = ui.scope().clock().now()});
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Pending Sync: 3"));
        // Marks the rows as completed and leaves them in the queue, so the test can take one of
        // them again below.
        for (const SyncQueueData &row : waitForTask(queue.getAll()))
            waitForTask(queue.markStatus(row.id, SyncQueueDao::completed));
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Sync Complete"));

        // A row the push gave up on is counted as refused by the server until it is retried.
        const qint64 givenUp = waitForTask(queue.getAll()).value(0).id;
        // Writes the outcome directly, with the retry count at its limit, as it stands once the
        // push has given up. Going through failing pushes would need a server's answers.
        waitForTask(ui.scope().appDatabase().run([givenUp](db::Connection &c) {
            SyncQueueDao::writeOutcome(c, givenUp, SyncQueueDao::failed, QStringLiteral("Server error"),
                                       int(SyncQueueDao::maxRetryCount));
        }));
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Refused by the server: 1"));
        // The row counts as waiting again, so the text moves from refused back to pending, with
        // the same count of 1.
        waitForTask(queue.retryOne(givenUp));
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Pending Sync: 1"));

        // Offline, a pull ended by the lost connection failed nothing: what waits is shown;
        // a pull that failed shows the sync failed.
        state.publish(
            {.error = QStringLiteral("No connection"), .lastSyncAt = ui.scope().clock().now(), .offline = true});
        // The expected text is the one already shown, so a QTRY check would pass before the new
        // state had any effect. The short wait gives a wrong change the time to appear.
        QTest::qWait(20);
        QCOMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Pending Sync: 1"));
        // Like the state before but not offline: here the error counts, and it goes before the
        // waiting change.
        state.publish({.error = QStringLiteral("Products: HTTP 500"), .lastSyncAt = ui.scope().clock().now()});
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), QStringLiteral("Sync Failed"));
    }

    // A database file that cannot be opened: above every page a banner gives the reason in
    // the active language, the sync shows failed, and the file stays as it was.
    void databaseThatCannotBeOpenedIsShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message"); // how the banner's text begins
        QTest::addColumn<QString>("status");
        // 8192 bytes, well beyond the size of a header, so the file is refused for its content and
        // not for being short.
        const QByteArray random = randomBytes(8192);
        QTest::newRow("random bytes")
            << "en" << random
            << "The shop's data cannot be opened: file is not a database. The database file was left as it is."
            << "Sync Failed";
        QTest::newRow("random bytes, Arabic")
            << "ar" << random << "تعذر فتح بيانات المتجر: file is not a database. تُرك ملف قاعدة البيانات كما هو."
            << "فشلت المزامنة";
        // The text is checked up to the colon, since the reason after it depends on where the
        // reader meets the missing pages.
        QTest::newRow("truncated") << "en" << truncatedDatabase() << "The shop's data cannot be opened: "
                                   << "Sync Failed";
        // Never taken for a fresh start: a sale waiting in it would go without a word.
        QTest::newRow("empty") << "en" << QByteArray()
                               << "The shop's data cannot be opened: the database file is empty (0 bytes), so it is "
                                  "damaged. The database file was left as it is."
                               << "Sync Failed";
        QTest::newRow("newer version")
            << "en" << newerDatabase()
            << QStringLiteral("The shop's data cannot be opened: the database file is of version %1, made by a newer "
                              "version of the app; this version reads files up to version %2.")
                   .arg(newerSchemaVersion)
                   .arg(AppDatabase::schemaVersion(featureManifests()))
            << "Sync Failed";
        QTest::newRow("newer version, Arabic")
            << "ar" << newerDatabase()
            << QStringLiteral("تعذر فتح بيانات المتجر: ملف قاعدة البيانات من الإصدار %1").arg(newerSchemaVersion)
            << "فشلت المزامنة";
    }

    void databaseThatCannotBeOpenedIsShown()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QString, status);
        // Role 1 and signed in, so the page and the sidebar with its sync status are there, and
        // the file is in place before the database is first opened.
        ShellUi ui(language, kDesktop, profileAnswer(1, nlohmann::ordered_json::array()), file);
        ui.go(QStringLiteral("/dashboard"));
        QTRY_VERIFY(ui.shown(QStringLiteral("databaseErrorBanner")));
        const QString shown = ui.text(QStringLiteral("databaseErrorText"));
        // Rows may give just the beginning of the text; the whole text is printed when it differs.
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
        QTRY_COMPARE(ui.text(QStringLiteral("syncStatusText")), status);
        // The page stands below the banner.
        QQuickItem *banner = ui.item(QStringLiteral("databaseErrorBanner"));
        QVERIFY(ui.item(QStringLiteral("shellPages"))->mapToScene(QPointF(0, 0)).y() >= banner->height());
        // Byte for byte the file that was written: it is neither repaired, nor upgraded, nor
        // replaced by a new one.
        QCOMPARE(fileBytes(ui.databasePath()), file);
    }

    void signOut_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("button");
        // The two places that offer signing out, each at the width where it is used.
        QTest::newRow("sidebar") << "/dashboard" << kDesktop << "sidebarLogout";
        QTest::newRow("More screen") << "/more" << kPhone << "moreLogout";
    }

    // Confirmed: the login opens at once, profile, token and domain go; cancelled: nothing.
    void signOut()
    {
        QFETCH(QString, location);
        QFETCH(QSize, size);
        QFETCH(QString, button);
        ShellUi ui(QStringLiteral("en"), size);
        ui.go(location);
        if (location == QLatin1String("/more"))
            ui.scrollMoreToEnd();
        ui.click(button);
        ui.click(QStringLiteral("confirmCancel"));
        // The dialog has to be gone before the button is pressed again; while it is open it would
        // take the click.
        QTRY_VERIFY(!ui.shown(QStringLiteral("confirmCancel")));
        QCOMPARE(ui.scope().router().location(), location);
        QVERIFY(ui.scope().authNotifier().isSignedIn());
        QCOMPARE(ui.scope().currentUserProfile().name(), QStringLiteral("Mona Haddad"));

        ui.click(button);
        QCOMPARE(ui.text(QStringLiteral("confirmMessage")), QStringLiteral("Are you sure you want to logout?"));
        ui.click(QStringLiteral("confirmAccept"));
        // At once: the login does not wait for the secure store.
        QCOMPARE(ui.route(), QStringLiteral("login"));
        // The profile in memory is emptied in the same step that opens the login, so the next page
        // cannot show the previous user's name.
        QCOMPARE(ui.scope().currentUserProfile().profile(), CurrentUserProfile{});
        // The token goes through the secure store and may take longer, so this is waited for. The
        // entries in the store are looked at after it.
        QTRY_VERIFY(!ui.scope().authNotifier().isSignedIn());
        QVERIFY(!ui.test->secureStore().contains(AuthNotifier::tokenKey));
        QVERIFY(!ui.test->secureStore().contains(AuthNotifier::tenantDomainKey));
        QVERIFY(!ui.test->secureStore().contains(CurrentUserProfileNotifier::cacheKey));
    }

    void signOutDoesNotWaitForTheStore()
    {
        // Shared, because the scope uses the store while the test keeps its own hold on it to
        // release it later.
        auto store = std::make_shared<HeldRemovalStore>();
        TestScopeOptions options;
        options.secureStore = store;
        TestScope test(std::move(options));
        AppScope &scope = test.scope();
        waitForTask(scope.authNotifier().setAuth(QStringLiteral("shop.ledrova.app"), QStringLiteral("t-1")));
        QVERIFY(scope.router().go(QStringLiteral("/dashboard")));

        // Called directly, without the dialog, so that what follows is the work of signing out
        // alone.
        ShellSignOut::signOut(scope);
        QCOMPARE(scope.router().routeName(), QStringLiteral("login"));
        // The login is open while the token still lies in the store: the removal has begun and is
        // waiting.
        QVERIFY(store->contains(AuthNotifier::tokenKey));
        store->release();
        // Signed out once the held removals have gone through; both keys must be gone by then.
        QTRY_VERIFY(!scope.authNotifier().isSignedIn());
        QVERIFY(!store->contains(AuthNotifier::tokenKey));
        QVERIFY(!store->contains(AuthNotifier::tenantDomainKey));
    }

    // Settings' Logout (a refused token renewal alike) leaves the page as it was: the banner
    // over it says so in the screen's language, Sync Now says the same and starts nothing,
    // and the banner's Sign In opens the login with the domain and e-mail filled in. With
    // LEDROVA_SCREENSHOT_DIR set, the page under the banner is written there.
    void signedOutBannerLeadsToTheLogin_data() { RootWindow::addScreenshotRows(); }

    void signedOutBannerLeadsToTheLogin()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        TestScope test;
        AppScope &scope = test.scope();
        // The sign-in and the profile come before the window opens, so the settings page starts
        // for a signed-in user and the banner is absent at first.
        waitForTask(scope.authNotifier().setAuth(QStringLiteral("shop.ledrova.app"), QStringLiteral("t-1")));
        waitForTask(scope.currentUserProfile().setFromApiResponse(profileAnswer(1, nlohmann::ordered_json::array())));
        RootWindow ui;
        ui.open(scope, language, size, QStringLiteral("/settings"), QStringLiteral("settingsScreen"));
        QVERIFY(!ui.shown(QStringLiteral("signedOutBanner")));

        ui.press(QStringLiteral("logoutRow"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(ui.shown(QStringLiteral("signedOutBanner")));
        // Unlike the shell's sign-out, which opens the login, this one leaves the user on the
        // page.
        QCOMPARE(scope.router().routeName(), QStringLiteral("settings"));
        const QString notice = language == QLatin1String("ar")
            ? QStringLiteral("لقد سجّلت الخروج. سجّل الدخول مرة أخرى لإرسال تغييراتك.")
            : QStringLiteral("You are signed out. Sign in again to send your changes.");
        QCOMPARE(ui.item(QStringLiteral("signedOutText"))->property("text").toString(), notice);
        // Above the page, beside the sidebar: nothing of the page goes under it.
        QQuickItem *banner = ui.item(QStringLiteral("signedOutBanner"));
        // The banner may be visible before it has its height. With 0 the comparison below would
        // pass without proving anything.
        QTRY_VERIFY(banner->height() > 0);
        QVERIFY(ui.item(QStringLiteral("shellPages"))->mapToScene(QPointF(0, 0)).y() >= banner->height());
        const QStringList unnamed = controlsWithoutAccessibleName(ui.window()->contentItem());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // The base name is empty when no screenshots are wanted; the test then goes on without
        // writing one.
        if (const QString base = RootWindow::screenshotBase(QStringLiteral("signed-out"), language, size);
            !base.isEmpty())
            ui.saveScreenshot(base + QStringLiteral(".png"), 1600);

        ui.press(QStringLiteral("syncNowRow"));
        QTRY_VERIFY(ui.snacks().contains(notice));
        // Pressing Sync Now while signed out tells the user why nothing happens, and no sync is
        // begun.
        QVERIFY(!scope.syncEngine().isSyncing());

        ui.press(QStringLiteral("signedOutSignInButton"));
        QTRY_COMPARE(scope.router().routeName(), QStringLiteral("login"));
        QTRY_VERIFY(ui.item(QStringLiteral("domainField")));
        // The field shows the shop's own part, "shop", of the stored domain "shop.ledrova.app".
        QCOMPARE(ui.editor(QStringLiteral("domainField"))->property("text").toString(), QStringLiteral("shop"));
        QCOMPARE(ui.editor(QStringLiteral("emailField"))->property("text").toString(),
                 QStringLiteral("mona@shop.test"));
        // The e-mail is filled in, the password never is.
        QVERIFY(ui.editor(QStringLiteral("passwordField"))->property("text").toString().isEmpty());
        ui.close();
    }

    // A long full pull (a new device of a big shop) says above every page what it fetches
    // and how far it is, a determinate bar while the server tells the total; the pages stay
    // usable under it, and it goes when the pull ends. A short pull shows no strip. The
    // sidebar's sync status and Settings' sync row name the phase's fetch as the strip does.
    void longSyncShowsItsProgressOverUsablePages_data() { everyControlIsNamed_data(); }

    void longSyncShowsItsProgressOverUsablePages()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const bool arabic = language == u"ar";
        ShellUi ui(language, size);
        ui.go(QStringLiteral("/dashboard"));
        // Waits until the page is laid out, so the strip is later measured against a finished
        // shell.
        ui.item(QStringLiteral("dashboardScreen"));
        SyncStateController &sync = ui.scope().syncState();
        // 12,400 of 50,000 gives the detail line and a bar at 0.248. manyPages is what makes a
        // fetch long enough for the strip.
        const SyncFetch products{.entity = QStringLiteral("product"),
                                 .labelEn = QStringLiteral("Product"),
                                 .labelAr = QStringLiteral("منتج"),
                                 .received = 12'400,
                                 .total = 50'000,
                                 .manyPages = true};
        sync.publish({.isSyncing = true, .phase = QStringLiteral("products"), .progress = 55});
        // A fetch of 200 of 200 that fits one page: the phase runs, yet the strip stays away.
        sync.publishFetch(SyncFetch{products.entity, products.labelEn, products.labelAr, 200, 200, false});
        // Lets the published state reach the QML before the check that nothing appeared; without
        // it the check could pass too early.
        QCoreApplication::processEvents();
        QVERIFY(!ui.shown(QStringLiteral("syncProgressBanner")));

        sync.publishFetch(products);
        QQuickItem *banner = ui.item(QStringLiteral("syncProgressBanner"));
        QCOMPARE(ui.text(QStringLiteral("syncProgressTitle")),
                 arabic ? QStringLiteral("جارٍ جلب المنتجات") : QStringLiteral("Fetching Products"));
        QCOMPARE(ui.text(QStringLiteral("syncProgressDetail")),
                 arabic ? QStringLiteral("منتج: 12,400 من 50,000") : QStringLiteral("Product: 12,400 of 50,000"));
        QCOMPARE(ui.text(QStringLiteral("syncProgressNote")),
                 arabic ? QStringLiteral("يمكنك متابعة العمل أثناء وصول بيانات المتجر.")
                        : QStringLiteral("You can keep working while the shop's data arrives."));
        QQuickItem *bar = ui.item(QStringLiteral("syncProgressBar"));
        QVERIFY(!bar->property("indeterminate").toBool());
        // 12400 / 50000 = 0.248. The bar follows the fetch, not the sync's overall progress of 55.
        QCOMPARE(bar->property("value").toDouble(), 0.248);
        // The sidebar's sync status (beside the pages from 600 px) says what is fetched too.
        if (size != kPhone)
            QCOMPARE(ui.text(QStringLiteral("syncStatusText")),
                     arabic ? QStringLiteral("جارٍ جلب المنتجات") : QStringLiteral("Fetching Products"));
        // Within the window beside the sidebar, above the page.
        const QPointF start = banner->mapToScene(QPointF(0, 0));
        // The half pixel allows for widths that do not come out whole in the layout.
        QVERIFY(start.x() >= 0 && start.x() + banner->width() <= ui.window()->width() + 0.5);
        QVERIFY(ui.item(QStringLiteral("shellPages"))->mapToScene(QPointF(0, 0)).y() >= banner->height());
        const QStringList unnamed = ui.audit();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

        // The rest of the app answers meanwhile.
        ui.click(size == kPhone ? QStringLiteral("phoneTab:/orders") : QStringLiteral("sidebarEntry:/orders"));
        QTRY_COMPARE(ui.route(), QStringLiteral("orders"));
        QVERIFY(ui.shown(QStringLiteral("syncProgressBanner")));

        // Without the server's total: how many came, on a moving bar.
        sync.publish({.isSyncing = true, .phase = QStringLiteral("orders"), .progress = 72});
        // No total is given, so a share cannot be worked out: the text names the 600 received and
        // the bar becomes indeterminate.
        sync.publishFetch({.entity = QStringLiteral("order"),
                           .labelEn = QStringLiteral("Order"),
                           .labelAr = QStringLiteral("طلب"),
                           .received = 600,
                           .manyPages = true});
        QTRY_COMPARE(ui.text(QStringLiteral("syncProgressDetail")),
                     arabic ? QStringLiteral("طلب: تم استلام 600") : QStringLiteral("Order: 600 received"));
        const QString fetchingOrders = arabic ? QStringLiteral("جارٍ جلب الطلبات") : QStringLiteral("Fetching Orders");
        QCOMPARE(ui.text(QStringLiteral("syncProgressTitle")), fetchingOrders);
        QVERIFY(bar->property("indeterminate").toBool());
        if (size != kPhone)
            QCOMPARE(ui.text(QStringLiteral("syncStatusText")), fetchingOrders);
        // Settings' sync row too; a sync outside the full pull's phases (a changed entity's
        // pull, named by its key) is only syncing.
        ui.go(QStringLiteral("/settings"));
        QTRY_COMPARE(ui.item(QStringLiteral("syncNowRow"))->property("title").toString(), fetchingOrders);
        // No new fetch is published here: the change of phase alone must change the row's title.
        sync.publish({.isSyncing = true, .phase = QStringLiteral("products"), .progress = 55});
        const QString fetchingProducts =
            arabic ? QStringLiteral("جارٍ جلب المنتجات") : QStringLiteral("Fetching Products");
        QTRY_COMPARE(ui.item(QStringLiteral("syncNowRow"))->property("title").toString(), fetchingProducts);
        const QString syncing = arabic ? QStringLiteral("جاري المزامنة...") : QStringLiteral("Syncing...");
        // Not a phase of the full pull, so there is no wording for it and the general text is
        // shown.
        sync.publish({.isSyncing = true, .phase = QStringLiteral("vouchers"), .progress = 0});
        QTRY_COMPARE(ui.item(QStringLiteral("syncNowRow"))->property("title").toString(), syncing);
        if (size != kPhone)
            QCOMPARE(ui.text(QStringLiteral("syncStatusText")), syncing);

        sync.publish({.isSyncing = false, .progress = 100, .lastSyncAt = ui.scope().clock().now()});
        QTRY_VERIFY(!ui.shown(QStringLiteral("syncProgressBanner")));
    }

    // --- what every page offers a screen reader

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        // Two languages at two widths give four rows, named en-390, en-1280, ar-390 and ar-1280.
        // The long sync and the screenshots use the same rows.
        for (const char *language : {"en", "ar"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1-390").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << kPhone;
            QTest::newRow(qPrintable(QStringLiteral("%1-1280").arg(QLatin1String(language))))
                << QString::fromLatin1(language) << kDesktop;
        }
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ShellUi ui(language, size);
        // /more has to come last, because the sign-out button pressed after the loop is on that
        // screen.
        for (const char *location : {"/language-picker", "/onboarding", "/dashboard", "/more"}) {
            ui.go(QString::fromLatin1(location));
            QTRY_VERIFY(ui.scope().router().location() == QLatin1String(location));
            // Lets the page finish building, so that its controls are there to be looked at.
            QCoreApplication::processEvents();
            const QStringList unnamed = ui.audit();
            QVERIFY2(unnamed.isEmpty(),
                     qPrintable(QLatin1String(location) + QStringLiteral(": ") + unnamed.join(QStringLiteral(", "))));
        }
        // The sign-out question too.
        ui.scrollMoreToEnd();
        ui.click(QStringLiteral("moreLogout"));
        QTRY_VERIFY(ui.shown(QStringLiteral("confirmAccept")));
        const QStringList unnamed = ui.audit();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void screenshots_data() { everyControlIsNamed_data(); }

    void screenshots()
    {
        const QString dir = qEnvironmentVariable("LEDROVA_SCREENSHOT_DIR");
        // An ordinary run skips this test before a window is opened.
        if (dir.isEmpty())
            QSKIP("LEDROVA_SCREENSHOT_DIR is not set");
        QFETCH(QString, language);
        QFETCH(QSize, size);
        ShellUi ui(language, size);
        // The files are named after page, language and width, as in more-ar-390.png, so the four
        // rows do not overwrite each other.
        const auto save = [&](const QString &page) {
            // Animations and icon shapes settle over a few frames.
            QTest::qWait(1600);
            // This first grab is not kept: it makes the window lay out and draw what is still
            // pending, and the next one is saved.
            ui.window()->grabWindow();
            QVERIFY(ui.window()->grabWindow().save(
                QStringLiteral("%1/%2-%3-%4.png").arg(dir, page, language).arg(size.width())));
        };
        // The test's scheduler is not moved, so the splash does not end by itself while its
        // picture is taken.
        save(QStringLiteral("splash"));
        ui.go(QStringLiteral("/language-picker"));
        save(QStringLiteral("language-picker"));
        ui.go(QStringLiteral("/onboarding"));
        save(QStringLiteral("onboarding"));
        // One waiting change and seven pending orders give the sync status and the orders badge
        // something to show in the pictures that follow.
        waitForTask(ui.scope().syncQueueDao().enqueue(
            SyncQueueRequest{QStringLiteral("product"), QStringLiteral("p-1"), QStringLiteral("create"),
                             QStringLiteral("/products"), QStringLiteral("POST"), QStringLiteral("{}")}));
        ui.insertOrders(7, QStringLiteral("pending"));
        ui.go(QStringLiteral("/purchase-orders"));
        save(QStringLiteral("shell"));
        ui.go(QStringLiteral("/more"));
        save(QStringLiteral("more"));
        ui.scrollMoreToEnd();
        save(QStringLiteral("more-end"));
        // The dialog is left open on purpose: it is what the last picture shows.
        ui.click(QStringLiteral("moreLogout"));
        save(QStringLiteral("logout"));
    }
};

// Classes with Q_OBJECT in a .cpp file need their generated code included at its end, after their
// definitions. Without the line below, the signals of the two helpers and the test slots would be
// missing.
LEDROVA_TEST_MAIN(TestShellScreens)
#include "tst_shell_screens.moc"
