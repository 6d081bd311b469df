// The users and roles screen on the real QML in the root window, offscreen: adding and
// editing users through the sheet with its rules, the role cards, the role sheet (read only
// for a system role, Select All, no module), and the accessible names in both languages.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes both tabs and a sheet there.

#include "core/db/database.h"
#include "core/db/tables/admin_roles_table.h"
#include "core/theme/font_loader.h"
#include "features/users/data/user_repository.h"
#include "features/users/users_module.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QJSValue>
#include <QQuickItem>

namespace {

// Drives the users screen as a person would, by clicks and typed text, and checks both what it
// shows and what reaches the repository behind it. The fixture seeds the roles, opens the window
// on the users route and waits until the repository has them. Tests then put users straight into
// the repository where the sheet is not the subject, and switch to the role tab before they touch
// role cards. Since the interface follows later, through the event loop, most steps that depend on
// it poll instead of comparing once.
class UsersScreenFixture : public RootWindow
{
public:
    explicit UsersScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                                bool withRoles = true)
    {
        // Rows go in before the window opens, so the screen starts with its roles. Without them a
        // test gets a screen on which no role can be chosen.
        if (withRoles) {
            AdminRolesCompanion admin =
                AdminRolesCompanion::insert({.id = QStringLiteral("admin"), .name = QStringLiteral("Admin")});
            admin.isSystem = true;
            // Five modules here and two for cashier are the numbers the role cards are later
            // expected to show.
            admin.modules = QStringLiteral(R"(["dashboard","pos","order","product","setting"])");
            waitForTask(scope().appDatabase().into(AdminRolesTable::instance()).insert(admin));
            AdminRolesCompanion cashier =
                AdminRolesCompanion::insert({.id = QStringLiteral("cashier"), .name = QStringLiteral("Cashier")});
            cashier.modules = QStringLiteral(R"(["pos","order"])");
            waitForTask(scope().appDatabase().into(AdminRolesTable::instance()).insert(cashier));
        }
        open(scope(), language, size, QStringLiteral("/users"), QStringLiteral("usersScreen"));
        // The first use of store() comes after open(). Waiting here lets the tests count on admin
        // and cashier, in that order.
        QTRY_COMPARE(store().roles().size(), withRoles ? 2 : 0);
    }

    // Closes the window while the scope is alive. The test member is destroyed before the base
    // class destructor runs, so leaving this to the base would be too late.
    ~UsersScreenFixture() { close(); }

    AppScope &scope() { return test.scope(); }
    UserRepository &store() { return scope().module<UsersModule>().repository(); }
    // A card's own tap, free of where a list that was just rebuilt has placed it.
    void tap(QQuickItem *card)
    {
        // roleCard() gives null for a missing index; this check stops there, before the property
        // is read.
        QVERIFY(card);
        // The card exposes its action as a JavaScript function. Calling it directly needs no mouse
        // position.
        QJSValue action = card->property("tapAction").value<QJSValue>();
        QVERIFY(action.isCallable());
        action.call();
    }
    QObject *sheet(const char *name) { return screen()->findChild<QObject *>(QLatin1String(name)); }
    // The name has to be that of a sheet on the screen, since the lookup result is used directly.
    bool sheetOpen(const char *name) { return sheet(name)->property("opened").toBool(); }
    // Call this before roleCard() or any role control. It returns once the tab is visible and the
    // number of cards equals the number of roles, so leftover cards can no longer be picked up by
    // index.
    void showRoles()
    {
        click(QStringLiteral("rolesTab"));
        QTRY_VERIFY(item(QStringLiteral("roleList"))->isVisible());
        // Cards of an earlier model go at the next turn of the event loop.
        QTRY_COMPARE(findQuickItems(item(QStringLiteral("roleList")), QStringLiteral("roleCard")).size(),
                     store().roles().size());
    }
    // Sorts by vertical position, so index 0 is the topmost card whatever order the search
    // returns. An index past the end gives null, which lets a caller poll until the card exists.
    QQuickItem *roleCard(int index)
    {
        QList<QQuickItem *> cards = findQuickItems(item(QStringLiteral("roleList")), QStringLiteral("roleCard"));
        std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return index < cards.size() ? cards.at(index) : nullptr;
    }

    TestScope test;
};
} // namespace

class TestUsersScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    void userSheetRules()
    {
        UsersScreenFixture ui;
        QVERIFY(ui.item(QStringLiteral("noUsers"))->isVisible());
        ui.click(QStringLiteral("addButton"));
        QTRY_VERIFY(ui.sheetOpen("userSheet"));
        // The name is left empty on purpose, so one click on save has to report three separate
        // errors: a missing name, an address without "@" and a password of five characters.
        ui.type(QStringLiteral("userEmailField"), QStringLiteral("no-at-sign"));
        ui.type(QStringLiteral("userPasswordField"), QStringLiteral("12345"));
        ui.click(QStringLiteral("saveUserButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("userNameField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("userEmailField")), QStringLiteral("Invalid email"));
        QCOMPARE(ui.errorOf(QStringLiteral("userPasswordField")), QStringLiteral("At least 6 characters"));
        // The refused save must not have stored anything; the sheet can be corrected and saved
        // again.
        QVERIFY(ui.store().users().isEmpty());

        ui.type(QStringLiteral("userNameField"), QStringLiteral("  Sara Ali "));
        // Enough for the address rule, which asks for no dot or longer domain.
        ui.type(QStringLiteral("userEmailField"), QStringLiteral("x@y"));
        // Three digits and three spaces make six characters. Trimmed, it would be five and be
        // refused, so the password is counted as typed, while the name is trimmed before it is
        // stored.
        ui.type(QStringLiteral("userPasswordField"), QStringLiteral("1 3 5 "));
        ui.click(QStringLiteral("saveUserButton"));
        QTRY_VERIFY(!ui.sheetOpen("userSheet"));
        QCOMPARE(ui.store().users().size(), 1);
        const AppUser sara = ui.store().users().constFirst();
        QCOMPARE(sara.name, QStringLiteral("Sara Ali"));
        // No role was picked in the sheet, so a new user falls to the first in the list.
        QCOMPARE(sara.roleId, QStringLiteral("admin")); // the first role
        QVERIFY(sara.isActive);
        QTRY_VERIFY(ui.item(QStringLiteral("userCard")));
        QCOMPARE(ui.item(QStringLiteral("userRoleName"))->property("text").toString(), QStringLiteral("Admin"));
    }

    // Editing has no password; an emptied phone keeps the one the user had.
    void editingKeepsThePhone()
    {
        UsersScreenFixture ui;
        ui.store().addUser(QStringLiteral("Omar"), QStringLiteral("omar@shop.test"), QStringLiteral("0551"),
                           QStringLiteral("cashier"));
        // Clicking a card opens the same sheet as the add button, but filled with that user.
        ui.click(QStringLiteral("userCard"));
        QTRY_VERIFY(ui.sheetOpen("userSheet"));
        QVERIFY(!ui.item(QStringLiteral("userPasswordField"))->isVisible());
        // The field must show the stored number first; only then does clearing it below test what
        // an emptied phone does.
        QCOMPARE(ui.editor(QStringLiteral("userPhoneField"))->property("text").toString(), QStringLiteral("0551"));
        ui.type(QStringLiteral("userPhoneField"), QString());
        ui.type(QStringLiteral("userNameField"), QStringLiteral("Omar K"));
        ui.click(QStringLiteral("saveUserButton"));
        // The sheet closes although no password was given, so the password rule does not apply to
        // an edit.
        QTRY_VERIFY(!ui.sheetOpen("userSheet"));
        QCOMPARE(ui.store().users().constFirst().name, QStringLiteral("Omar K"));
        QCOMPARE(ui.store().users().constFirst().phone, std::optional(QStringLiteral("0551")));
    }

    void noRolesMeansNoSave()
    {
        // The last argument leaves out the seeded roles.
        UsersScreenFixture ui(QStringLiteral("en"), QSize(1280, 800), false);
        ui.click(QStringLiteral("addButton"));
        QTRY_VERIFY(ui.sheetOpen("userSheet"));
        ui.type(QStringLiteral("userNameField"), QStringLiteral("Sara"));
        ui.type(QStringLiteral("userEmailField"), QStringLiteral("s@x"));
        // Six characters, and the name and address are valid too, so the missing role is the only
        // reason left to refuse the save.
        ui.type(QStringLiteral("userPasswordField"), QStringLiteral("123456"));
        ui.click(QStringLiteral("saveUserButton"));
        QCOMPARE(ui.item(QStringLiteral("roleErrorText"))->property("text").toString(),
                 QStringLiteral("This field is required"));
        QVERIFY(ui.sheetOpen("userSheet"));
        QVERIFY(ui.store().users().isEmpty());
    }

    void roleCards()
    {
        UsersScreenFixture ui;
        // All three share one address, which the repository accepts: it does not require addresses
        // to be unique.
        for (int i = 0; i < 3; ++i)
            ui.store().addUser(QStringLiteral("U%1").arg(i), QStringLiteral("u@x"), std::nullopt,
                               QStringLiteral("cashier"));
        ui.showRoles();
        QTRY_VERIFY(ui.roleCard(1));
        // Users are counted by role id and permissions by the stored modules: admin has nobody and
        // five modules, cashier three users and two modules.
        QCOMPARE(findQuickItem(ui.roleCard(0), QStringLiteral("roleCountLine"))->property("text").toString(),
                 QStringLiteral("0 users - 5 permissions"));
        QCOMPARE(findQuickItem(ui.roleCard(1), QStringLiteral("roleCountLine"))->property("text").toString(),
                 QStringLiteral("3 users - 2 permissions"));
        // Never for a system role; only while nobody holds the role.
        QVERIFY(!findQuickItem(ui.roleCard(0), QStringLiteral("deleteRoleButton"))->isVisible());
        // Cashier is no system role, so here the button is hidden only because three users hold
        // it.
        QVERIFY(!findQuickItem(ui.roleCard(1), QStringLiteral("deleteRoleButton"))->isVisible());
        // Loops over a copy, because removeUser() changes the list being read and the id passed to
        // it must outlive the removal.
        for (const AppUser &user : QList<AppUser>(ui.store().users()))
            ui.store().removeUser(user.id);
        // Each try evaluates the whole expression again, so the card is looked up afresh even if
        // the list was rebuilt after the users went.
        QTRY_VERIFY(findQuickItem(ui.roleCard(1), QStringLiteral("deleteRoleButton"))->isVisible());
    }

    void systemRoleIsReadOnly()
    {
        UsersScreenFixture ui;
        ui.showRoles();
        // Index 0 is admin, the system role.
        ui.tap(ui.roleCard(0));
        QTRY_VERIFY(ui.sheetOpen("roleSheet"));
        QVERIFY(ui.item(QStringLiteral("systemRoleNote"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("saveRoleButton"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("selectAllButton"))->isVisible());
        // The name is still shown, as the next check confirms, but the field is disabled and there
        // is no save button to store a change with.
        QVERIFY(!ui.item(QStringLiteral("roleNameField"))->isEnabled());
        QCOMPARE(ui.editor(QStringLiteral("roleNameField"))->property("text").toString(), QStringLiteral("Admin"));
    }

    void newRoleWithEveryModule()
    {
        UsersScreenFixture ui;
        ui.showRoles();
        // The same button serves both tabs: on the role tab it opens the role sheet instead of the
        // user sheet, so showRoles() has to come first.
        ui.click(QStringLiteral("addButton"));
        QTRY_VERIFY(ui.sheetOpen("roleSheet"));
        ui.type(QStringLiteral("roleNameField"), QStringLiteral(" Manager "));
        ui.click(QStringLiteral("saveRoleButton"));
        QVERIFY(ui.sheetOpen("roleSheet")); // no module: the snack bar, the sheet stays
        QCOMPARE(ui.store().roles().size(), 2);
        // The name typed before the refused save is still in the field, so only the modules need
        // to be added.
        ui.click(QStringLiteral("selectAllButton"));
        ui.click(QStringLiteral("saveRoleButton"));
        QTRY_VERIFY(!ui.sheetOpen("roleSheet"));
        // The sheet closing does not prove that the role has arrived in the list, so this polls
        // separately.
        QTRY_COMPARE(ui.store().roles().size(), 3);
        // New roles come after the two seeded ones.
        const UserRole manager = ui.store().roles().at(2);
        QCOMPARE(manager.name, QStringLiteral("Manager"));
        // The number of modules that Select All switches on. Adding or dropping a module changes
        // it, and this figure has to follow.
        QCOMPARE(manager.permissions.size(), 30);
        // Goes past the repository to the table, to check the stored text and flag and not just
        // the parsed permission set.
        const AdminRole row = waitForTask(ui.scope()
                                              .appDatabase()
                                              .select(AdminRolesTable::instance())
                                              .where(AdminRolesTable::instance().id.equals(manager.id))
                                              .getSingle());
        // The two ends pin the key order without spelling out all thirty: "dashboard" comes first
        // and "counter" last.
        QVERIFY(row.modules.startsWith(QStringLiteral(R"(["dashboard","pos","order","salesDashboard",)")));
        QVERIFY(row.modules.endsWith(QStringLiteral(R"("language","counter"])")));
        QVERIFY(!row.synced);
    }

    void everyControlIsNamed_data() { RootWindow::addLanguageRows(); }
    // Checks the four states in turn: the user list, the open user sheet, the role list and the
    // open role sheet. The list of offenders is joined into one string and compared with an empty
    // one, so a failure prints what was found.
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        UsersScreenFixture ui(language);
        ui.store().addUser(QStringLiteral("Omar"), QStringLiteral("omar@shop.test"), std::nullopt,
                           QStringLiteral("cashier"));
        QTRY_VERIFY(ui.item(QStringLiteral("userCard")));
        QCOMPARE(controlsWithoutAccessibleName(ui.screen()).join(u'|'), QString());
        ui.click(QStringLiteral("addButton"));
        QTRY_VERIFY(ui.sheetOpen("userSheet"));
        // Searches from the window's content item and not from the screen, so that the search is
        // not limited to the screen's own children while a sheet is open.
        QCOMPARE(controlsWithoutAccessibleName(ui.window()->contentItem()).join(u'|'), QString());
        QMetaObject::invokeMethod(ui.sheet("userSheet"), "close");
        // Waits for visible and not for opened, so the sheet is entirely gone before the next
        // click on a tab.
        QTRY_VERIFY(!ui.sheet("userSheet")->property("visible").toBool());
        ui.showRoles();
        QCOMPARE(controlsWithoutAccessibleName(ui.screen()).join(u'|'), QString());
        ui.tap(ui.roleCard(1));
        QTRY_VERIFY(ui.sheetOpen("roleSheet"));
        QCOMPARE(controlsWithoutAccessibleName(ui.window()->contentItem()).join(u'|'), QString());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The macro supplies name, language and size for the current row, which the lines below
        // use.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("users"));
        UsersScreenFixture ui(language, size);
        ui.store().addUser(QStringLiteral("Sara Ali"), QStringLiteral("sara@shop.test"), std::nullopt,
                           QStringLiteral("admin"));
        const QString omar = ui.store().addUser(QStringLiteral("Omar Khalid"), QStringLiteral("omar@shop.test"),
                                                QStringLiteral("0551"), QStringLiteral("cashier"));
        // Leaves one active and one inactive user, so the picture of the user tab has both states.
        ui.store().toggleUserActive(omar);
        QTRY_VERIFY(ui.item(QStringLiteral("userCard")));
        ui.saveScreenshot(name + QStringLiteral("-users.png"));
        ui.showRoles();
        ui.saveScreenshot(name + QStringLiteral("-roles.png"));
        // Index 1 is cashier, so the sheet is pictured in its editable form and not as the
        // read-only one of a system role.
        ui.tap(ui.roleCard(1));
        QTRY_VERIFY(ui.sheetOpen("roleSheet"));
        ui.saveScreenshot(name + QStringLiteral("-role-sheet.png"));
    }
};

LEDROVA_TEST_MAIN(TestUsersScreen)
#include "tst_users_screen.moc"
