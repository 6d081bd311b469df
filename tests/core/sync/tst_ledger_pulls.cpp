#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/sync/data_sync_service.h"
#include "features/hr/data/attendance_day.h"
#include "support/fake_list_endpoints.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

using Json = nlohmann::ordered_json;

namespace {

// A signed-in container whose tenant is the fake server, serving the party and ledger lists.
class LedgerPullFixture : public HttpFixture
{
public:
    LedgerPullFixture()
    {
        signIn(QStringLiteral("token"));
        service = scope().dataSyncService();
        const FakeCatalogue lists = FakeCatalogue::serve(server);
        contacts = lists.contacts;
        accounts = lists.accounts;
        salaries = lists.salaries;
        attendance = lists.attendance;
    }

    AppDatabase &db() { return scope().appDatabase(); }
    void pull(const char *entity) { waitForTask(service->pull(QString::fromLatin1(entity))); }

    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db().select(table).get());
    }

    template <typename Tbl> std::optional<typename Tbl::Row> byServerId(const Tbl &table, const char *serverId)
    {
        return waitForTask(
            db().select(table).where(table.serverId.equals(QString::fromLatin1(serverId))).getSingleOrNull());
    }

    void insertContact(const char *id, std::optional<QString> serverId)
    {
        ContactsCompanion contact =
            ContactsCompanion::insert({.id = QString::fromLatin1(id), .name = QStringLiteral("Local")});
        contact.serverId = std::move(serverId);
        waitForTask(db().into(db().contacts()).insert(contact));
    }

    std::shared_ptr<DataSyncService> service;
    std::shared_ptr<FakeListEndpoint> contacts, accounts, salaries, attendance;
};

Json employee(int id, const char *name)
{
    return Json{{"id", id}, {"name", name}, {"is_employee", 1}};
}

} // namespace

class TestLedgerPulls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The server's contacts are stored with their flags and balance; a full pull removes the
    // pulled contacts the server no longer lists and keeps those made on the device; a later
    // pull asks only what changed and removes nothing.
    void contactsArriveAndFullPullsPrune()
    {
        LedgerPullFixture f;
        f.insertContact("made-here", std::nullopt);
        f.insertContact("gone-from-server", QStringLiteral("99"));
        f.contacts->items = {
            Json{{"id", 1},
                 {"name", Json{{"en", "Cash Customer"}, {"ar", "عميل نقدي"}}},
                 {"phone", "0500"},
                 {"is_customer", true},
                 {"is_supplier", "1"},
                 {"balance", "12.5"},
                 {"tax_number", "300"},
                 {"version", 3}},
            employee(2, "Sara"),
        };
        f.pull("contact");

        const Contact customer = *f.byServerId(f.db().contacts(), "1");
        QCOMPARE(customer.name, QStringLiteral("Cash Customer"));
        QCOMPARE(customer.phone, QStringLiteral("0500"));
        QVERIFY(customer.isCustomer && customer.isSupplier && !customer.isEmployee);
        QCOMPARE(customer.balance, 12.5);
        QCOMPARE(customer.version, 3);
        QVERIFY(customer.synced);
        QVERIFY(f.byServerId(f.db().contacts(), "2")->isEmployee);
        QVERIFY(!f.byServerId(f.db().contacts(), "99"));
        QCOMPARE(f.rows(f.db().contacts()).size(), 3);

        f.contacts->items = {Json{{"id", 1}, {"name", "Renamed"}, {"is_customer", true}}};
        f.test->clock().advanceSeconds(600);
        f.pull("contact");
        const RecordedRequest second = f.server.requestsTo(QStringLiteral("/contacts")).constLast();
        QVERIFY(!second.queryValue(QStringLiteral("updated_since")).isEmpty());
        QCOMPARE(f.byServerId(f.db().contacts(), "1")->name, QStringLiteral("Renamed"));
        QCOMPARE(f.byServerId(f.db().contacts(), "1")->id, customer.id);
        QVERIFY(f.byServerId(f.db().contacts(), "2"));
    }

    // The chart comes from the tree when the server has one, else from the flat list; a
    // parent named by server id becomes the local parent wherever it is listed; an
    // inactive account holds no role.
    void accountsLinkTheirParents_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::newRow("flat list") << false;
        QTest::newRow("tree") << true;
    }

    void accountsLinkTheirParents()
    {
        QFETCH(bool, tree);
        LedgerPullFixture f;
        const Json cash{{"id", 11},
                        {"code", "1110"},
                        {"name", "Cash"},
                        {"type", "asset"},
                        {"nature", "debit"},
                        {"parent_id", 10},
                        {"default_for", "main_cash"},
                        {"current_balance", 250.5}};
        const Json old{{"id", 12},
                       {"code", "1190"},
                       {"name", "Old"},
                       {"type", "asset"},
                       {"nature", "debit"},
                       {"parent_id", 10},
                       {"default_for", "petty_cash"},
                       {"status", 0}};
        Json assets{{"id", 10},          {"code", "1100"},    {"name", Json{{"en", "Assets"}, {"ar", "الأصول"}}},
                    {"type", "asset"},   {"nature", "debit"}, {"parent_id", nullptr},
                    {"is_parent", true}, {"is_system", 1}};
        if (tree) {
            assets["children"] = Json::array({cash, old});
            f.server.route("GET", QStringLiteral("/accounts/tree"),
                           FakeReply::json(200, Json{{"accounts", Json::array({assets})}}));
        } else {
            f.accounts->items = {cash, old, assets}; // a child before its parent
        }
        f.pull("account");

        const Account parent = *f.byServerId(f.db().accounts(), "10");
        QCOMPARE(parent.nameAr, QStringLiteral("الأصول"));
        QVERIFY(parent.isParent && parent.isSystem && !parent.parentId);
        const Account child = *f.byServerId(f.db().accounts(), "11");
        QCOMPARE(child.parentId, parent.id);
        QCOMPARE(child.defaultFor, QStringLiteral("main_cash"));
        QCOMPARE(child.currentBalance, 250.5);
        const Account inactive = *f.byServerId(f.db().accounts(), "12");
        QVERIFY(!inactive.active);
        QCOMPARE(inactive.defaultFor, std::nullopt);
        QCOMPARE(f.server.requestsTo(QStringLiteral("/accounts")).size(), tree ? 0 : 1);
    }

    // Salaries and attendance name their employee by the contact's server id: a known one
    // is stored against the local contact, an unknown one is left out; a missing status is
    // "present" and missing hours are 0. A failed request writes nothing and fails nothing.
    void hrRecordsFindTheirEmployees()
    {
        LedgerPullFixture f;
        f.contacts->items = {employee(5, "Omar")};
        f.pull("contact");
        const QString omar = f.byServerId(f.db().contacts(), "5")->id;
        f.salaries->items = {
            Json{{"id", 1}, {"admin_id", 5}, {"basic_salary", 4000}, {"allowances", "500"}, {"status", "active"}},
            Json{{"id", 2}, {"admin_id", 77}, {"basic_salary", 1}},
        };
        f.attendance->items = {
            Json{{"id", 1}, {"admin_id", "5"}, {"date", "2026-11-03"}, {"check_in", "09:00"}, {"hours_worked", 8}},
            Json{{"id", 2}, {"admin_id", 5}, {"date", "2026-11-04T00:00:00.000"}, {"status", "absent"}},
            Json{{"id", 3}, {"admin_id", 77}, {"date", "2026-11-03"}},
            Json{{"id", 4}, {"admin_id", 5}, {"date", "not a day"}},
        };
        f.pull("employee_salary");
        f.pull("attendance");

        const EmployeeSalary salary = *f.byServerId(f.db().employeeSalaries(), "1");
        QCOMPARE(salary.contactId, omar);
        QCOMPARE(salary.baseSalary, 4000.0);
        QCOMPARE(salary.allowances, 500.0);
        QCOMPARE(salary.paymentFrequency, QStringLiteral("monthly"));
        QVERIFY(salary.active);
        QCOMPARE(f.rows(f.db().employeeSalaries()).size(), 1);

        const Attendance present = *f.byServerId(f.db().attendances(), "1");
        QCOMPARE(present.contactId, omar);
        QCOMPARE(present.status, QStringLiteral("present"));
        QCOMPARE(attendanceday::dayOf(present.date), QDate(2026, 11, 3));
        QCOMPARE(present.hoursWorked, 8.0);
        const Attendance absent = *f.byServerId(f.db().attendances(), "2");
        QCOMPARE(absent.status, QStringLiteral("absent"));
        QCOMPARE(absent.hoursWorked, 0.0);
        QCOMPARE(attendanceday::dayOf(absent.date), QDate(2026, 11, 4));
        QCOMPARE(f.rows(f.db().attendances()).size(), 2);
        // The attendance is asked whole every time.
        f.test->clock().advanceSeconds(600);
        f.pull("attendance");
        QVERIFY(f.server.requestsTo(QStringLiteral("/hr/attendance/list"))
                    .constLast()
                    .queryValue(QStringLiteral("updated_since"))
                    .isEmpty());

        f.server.route("GET", QStringLiteral("/hr/salary/list"), FakeReply::json(500, Json{{"message", "down"}}));
        f.pull("employee_salary");
        QCOMPARE(f.rows(f.db().employeeSalaries()).size(), 1);
    }
};

LEDROVA_TEST_MAIN(TestLedgerPulls)
#include "tst_ledger_pulls.moc"
