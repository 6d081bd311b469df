// The users and roles store over a temporary database: users in memory, the role rules
// (system roles untouched, the stored module keys, the synced flag) and the two views the
// screen reads.

#include "core/db/database.h"
#include "core/db/tables/admin_roles_table.h"
#include "features/users/data/user_repository.h"
#include "features/users/providers/users_controller.h"
#include "support/bare_database.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <nlohmann/json.hpp>

namespace {

// Runs a users and roles repository against seeded rows and compares what it reports with what the
// table holds. The fixture writes two roles before it builds the repository, then polls until both
// show up in the role list. Role changes return tasks that a test has to wait out before it looks
// at the result, while user changes are plain calls whose effect is read back at once. One test
// drives the controller over a bare database instead, and the search test takes its inputs from a
// data function.
struct StoreFixture
{
    StoreFixture()
    {
        AppDatabase &db = scope().appDatabase();
        // Inserted with id and name only; the update below then marks the row as a system role and
        // gives it two modules.
        waitForTask(
            db.into(AdminRolesTable::instance())
                .insert(AdminRolesCompanion::insert({.id = QStringLiteral("admin"), .name = QStringLiteral("Admin")})));
        AdminRolesCompanion system;
        system.isSystem = true;
        system.modules = QStringLiteral(R"(["pos","order"])");
        waitForTask(db.update(AdminRolesTable::instance())
                        .where(AdminRolesTable::instance().id.equals(QStringLiteral("admin")))
                        .write(system));
        // The counterpart to admin: a role that is not marked as system, already synced under a
        // server id, with a module text that does not parse. The edit test relies on these
        // starting values to show what changes and what stays.
        AdminRolesCompanion cashier =
            AdminRolesCompanion::insert({.id = QStringLiteral("cashier"), .name = QStringLiteral("Cashier")});
        cashier.serverId = QStringLiteral("7");
        cashier.synced = true;
        cashier.modules = QStringLiteral("not json");
        waitForTask(db.into(AdminRolesTable::instance()).insert(cashier));
        store = std::make_unique<UserRepository>(db, test.clock());
        // The list is not expected to be filled when the constructor returns, so this polls while
        // events are processed. Tests that index into roles() depend on this wait.
        QTRY_COMPARE(store->roles().size(), 2);
    }

    AppScope &scope() { return test.scope(); }
    // Reads the row from the table and not from the repository, so a test sees the stored module
    // text, synced flag and server id. The id has to match one row, as getSingle() is used.
    AdminRole row(const QString &id)
    {
        return waitForTask(scope()
                               .appDatabase()
                               .select(AdminRolesTable::instance())
                               .where(AdminRolesTable::instance().id.equals(id))
                               .getSingle());
    }

    // Declared before the store because members are destroyed in reverse order: the repository
    // goes first, while the database and clock it was built with still exist.
    TestScope test;
    std::unique_ptr<UserRepository> store;
};
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies rows to
// its namesake. The tests build their own store, so none depends on rows left by another.
class TestUserRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesComeFromTheTable()
    {
        StoreFixture fixture;
        // Index 0 is admin and index 1 is cashier, the order in which the fixture inserted them.
        const UserRole admin = fixture.store->roles().at(0);
        QVERIFY(admin.isSystem);
        QCOMPARE(admin.permissions, ModulePermissionSet({ModulePermission::pos, ModulePermission::order}));
        // A module text that is no list gives a role without permissions.
        QVERIFY(fixture.store->roles().at(1).permissions.isEmpty());
        QCOMPARE(fixture.store->roleName(QStringLiteral("cashier")), QStringLiteral("Cashier"));
        // An id without a role gives a fallback name, not an empty string.
        QCOMPARE(fixture.store->roleName(QStringLiteral("gone")), QStringLiteral("Unknown"));
    }

    // Every module, in the order of the role sheet.
    void addedRoleStoresItsKeysUnsynced()
    {
        StoreFixture fixture;
        ModulePermissionSet all;
        for (const ModulePermissionInfo &info : ModulePermissions::all())
            all.insert(info.permission);
        // The task yields the id of the new role, which is then used to fetch its row.
        const QString id = waitForTask(fixture.store->addRole(QStringLiteral("Manager"), all));
        // A plain compare, unlike the polling in the fixture: once the task is done, the list must
        // already include the new role.
        QCOMPARE(fixture.store->roles().size(), 3);
        const AdminRole row = fixture.row(id);
        QCOMPARE(row.modules, QString::fromStdString(all.toKeyList().dump()));
        // The line above builds its expected text with toKeyList(), so a changed key or order
        // would alter both sides alike. This literal start pins the first three keys
        // independently.
        QVERIFY(row.modules.startsWith(QStringLiteral(R"(["dashboard","pos","order",)")));
        QVERIFY(!row.synced);
        QVERIFY(!row.isSystem);
        QVERIFY(!row.serverId);
        // Holds only if the creation time is taken from the injected clock and that clock reads
        // the same here as it did during addRole().
        QCOMPARE(row.createdAt, fixture.test.clock().now());
    }

    void editedRoleBecomesUnsynced()
    {
        StoreFixture fixture;
        // Taken before the edit, since the creation time and server id can only be shown to
        // survive by comparison with the old row.
        const AdminRole before = fixture.row(QStringLiteral("cashier"));
        waitForTask(
            fixture.store->updateRole(QStringLiteral("cashier"), QStringLiteral("Till"), {ModulePermission::pos}));
        const AdminRole after = fixture.row(QStringLiteral("cashier"));
        QCOMPARE(after.name, QStringLiteral("Till"));
        QCOMPARE(after.modules, QStringLiteral(R"(["pos"])"));
        // The fixture stored this role as synced, so a false value here comes from the edit. The
        // server id stays, so the role remains tied to the same server record.
        QVERIFY(!after.synced);
        QCOMPARE(after.createdAt, before.createdAt);
        QCOMPARE(after.serverId, before.serverId);
        QCOMPARE(fixture.store->roleName(QStringLiteral("cashier")), QStringLiteral("Till"));
    }

    void systemAndUnknownRolesStayAsTheyAre()
    {
        StoreFixture fixture;
        // The whole row is kept, so the comparison below covers the name and modules as well as
        // the synced flag.
        const AdminRole admin = fixture.row(QStringLiteral("admin"));
        waitForTask(fixture.store->updateRole(QStringLiteral("admin"), QStringLiteral("Boss"), {}));
        waitForTask(fixture.store->removeRole(QStringLiteral("admin")));
        // An unknown id is no error: the task still finishes and the role count below stays at
        // two.
        waitForTask(fixture.store->removeRole(QStringLiteral("nobody")));
        QCOMPARE(fixture.row(QStringLiteral("admin")), admin);
        QCOMPARE(fixture.store->roles().size(), 2);
        // The same call on an ordinary role does remove it, which shows that admin was kept for
        // being a system role and not because removal has no effect.
        waitForTask(fixture.store->removeRole(QStringLiteral("cashier")));
        QCOMPARE(fixture.store->roles().size(), 1);
    }

    // The screen's controller built with its store and language alone: a role saved with a
    // key it does not know keeps the others, is stored, and names its modules in the screen's
    // language; a user saved is listed under its role with a trimmed name and no empty phone.
    void theControllerAlone()
    {
        BareDatabase bare;
        BareLanguage arabic(QStringLiteral("ar"));
        UserRepository store(bare.db, *bare.clock);
        UsersController controller(store, arabic.locale);
        // An empty id asks for a new role. The call hands back no task to wait for, hence the
        // polling on the next line.
        controller.saveRole(QString(), QStringLiteral(" Till "), {QStringLiteral("pos"), QStringLiteral("nothing")});
        QTRY_COMPARE(controller.roles().size(), 1);
        const QVariantMap till = controller.roles().first().toMap();
        QCOMPARE(till.value(QStringLiteral("name")).toString(), QStringLiteral("Till"));
        QCOMPARE(till.value(QStringLiteral("permissionLabels")).toStringList(),
                 QStringList{QStringLiteral("نقطة البيع")});
        // The role is in the table too, and saving it once made exactly one row.
        QCOMPARE(bare.rows(AdminRolesTable::instance()).size(), 1);
        // The user is tied to the role by the generated id taken from the role's map, not by its
        // name. No wait follows, because users are not written through a task.
        controller.saveUser(QString(), QStringLiteral(" Sara "), QStringLiteral("sara@shop.test"), QStringLiteral(" "),
                            till.value(QStringLiteral("id")).toString());
        const QVariantMap sara = controller.users().first().toMap();
        QCOMPARE(sara.value(QStringLiteral("name")).toString(), QStringLiteral("Sara"));
        QCOMPARE(sara.value(QStringLiteral("phone")).toString(), QString());
        QCOMPARE(sara.value(QStringLiteral("roleName")).toString(), QStringLiteral("Till"));
    }

    void usersLiveInMemory()
    {
        StoreFixture fixture;
        UserRepository &store = *fixture.store;
        const QString sara = store.addUser(QStringLiteral("Sara Ali"), QStringLiteral("Sara@Shop.test"),
                                           QStringLiteral("0551234"), QStringLiteral("cashier"));
        // Added second, so Omar is at index 1 and Sara at index 0 in the checks that follow.
        const QString omar = store.addUser(QStringLiteral("Omar"), QStringLiteral("omar@shop.test"), std::nullopt,
                                           QStringLiteral("cashier"));
        QCOMPARE(store.users().size(), 2);
        QVERIFY(store.users().at(0).isActive);

        // An absent phone and role keep the user's own.
        store.updateUser(sara, QStringLiteral("Sara A."), QStringLiteral("sara@shop.test"), std::nullopt, std::nullopt);
        QCOMPARE(store.users().at(0).phone, std::optional(QStringLiteral("0551234")));
        QCOMPARE(store.users().at(0).roleId, QStringLiteral("cashier"));

        // Read before the two toggles, to show that switching a user off and on again does not
        // count as creating it anew.
        const QDateTime created = store.users().at(1).createdAt;
        store.toggleUserActive(omar);
        QVERIFY(!store.users().at(1).isActive);
        store.toggleUserActive(omar);
        QVERIFY(store.users().at(1).isActive);
        QCOMPARE(store.users().at(1).createdAt, created);

        QCOMPARE(store.userCountByRole().value(QStringLiteral("cashier")), 2);
        store.removeUser(omar);
        store.updateUser(sara, QStringLiteral("Sara A."), QStringLiteral("sara@shop.test"), std::nullopt,
                         QStringLiteral("admin"));
        // After Omar is removed and Sara moves to admin, cashier has no holder and must drop out
        // of the map. value() would give 0 for a missing key as well as for a stored zero, so
        // contains() is what tells them apart.
        QVERIFY(!store.userCountByRole().contains(QStringLiteral("cashier")));
        QCOMPARE(store.userCountByRole().value(QStringLiteral("admin")), 1);
    }

    // The expected names are compared as a list, so a row fixes the order of the results as well
    // as which users match.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty: all in order") << "" << QStringList{"Sara Ali", "Omar", "Lina"};
        QTest::newRow("name, any case") << "SARA" << QStringList{"Sara Ali"};
        QTest::newRow("e-mail, any case") << "Shop.TEST" << QStringList{"Sara Ali", "Omar"};
        QTest::newRow("phone") << "0551" << QStringList{"Lina"};
        QTest::newRow("phone is not lower-cased") << "ext" << QStringList{};
        // The search text is lower-cased but the phone is not: "EXT" becomes "ext", which does not
        // occur in "0551 EXT 2". Letters in a phone therefore never match in capitals, whichever
        // way they are typed, while digits do.
        QTest::newRow("phone letters as stored") << "EXT" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        StoreFixture fixture;
        UserRepository &store = *fixture.store;
        store.addUser(QStringLiteral("Sara Ali"), QStringLiteral("sara@shop.test"), std::nullopt,
                      QStringLiteral("admin"));
        store.addUser(QStringLiteral("Omar"), QStringLiteral("OMAR@SHOP.TEST"), std::nullopt, QStringLiteral("admin"));
        // The only user with a phone, and the only one whose address lies outside shop.test, so
        // the phone and e-mail rows cannot pass by matching everyone.
        store.addUser(QStringLiteral("Lina"), QStringLiteral("lina@other.org"), QStringLiteral("0551 EXT 2"),
                      QStringLiteral("admin"));
        QStringList names;
        for (const AppUser &user : store.filteredUsers(text))
            names.append(user.name);
        QTEST(names, "names");
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
LEDROVA_TEST_MAIN(TestUserRepository)
#include "tst_user_repository.moc"
