/*
 * Runs the sync service's pulls against a fake HTTP server and checks what they leave in the local
 * database. A test fills the items of a fake endpoint or replaces a whole route, pulls one entity
 * by name, then reads the rows back, mostly by server id. The order of pulls matters: references
 * between records are resolved against rows already on the device, so contacts come before
 * salaries, payrolls and vouchers, and subscription types before subscriptions. The kept sync
 * times decide whether a list is asked whole or only for changes, and tests clear them to force a
 * full pull.
 */
#include "core/api/http_fixture.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/hr_tables.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/db/tables/subscriptions_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/pull_failure.h"
#include "core/utils/json_readers.h"
#include "features/hr/data/attendance_day.h"
#include "support/fake_list_endpoints.h"
#include "support/ledger_day_sums_check.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QMap>

using Json = nlohmann::ordered_json;

namespace {

// A signed-in container whose tenant is the fake server, serving the party and ledger lists.
class LedgerPullFixture : public HttpFixture
{
public:
    // The endpoints are held by shared pointer, so a test that assigns to an endpoint's `items`
    // changes what the server answers from then on, even between two pulls of one test.
    LedgerPullFixture()
    {
        signIn(QStringLiteral("token"));
        service = scope().dataSyncService();
        // `lists` dies with the constructor; copying its pointers into the members gives the tests
        // their handles on the endpoints.
        const FakeCatalogue lists = FakeCatalogue::serve(server);
        contacts = lists.contacts;
        accounts = lists.accounts;
        salaries = lists.salaries;
        attendance = lists.attendance;
        subscriptionTypes = lists.subscriptionTypes;
        subscriptions = lists.subscriptions;
        subscriptionInvoices = lists.subscriptionInvoices;
        stockTakes = lists.stockTakes;
        vouchers = lists.vouchers;
        payrolls = lists.payrolls;
    }

    // The scope owns the database; the fixture only hands out a reference, so it must not be kept
    // beyond the fixture.
    AppDatabase &db() { return scope().appDatabase(); }
    // Waits for the pull to end, so the next line can read its rows. It hands back no outcome:
    // tests that expect a failure call runTask on the service instead. Entity names are singular
    // ("voucher"), while the sync times are kept under plural keys ("vouchers").
    void pull(const char *entity) { waitForTask(service->pull(QString::fromLatin1(entity))); }

    // Reads the whole table with no order asked for, so callers that compare several rows sort
    // them or key them first.
    template <typename Tbl> QList<typename Tbl::Row> rows(const Tbl &table)
    {
        return waitForTask(db().select(table).get());
    }

    // Server ids are stored as text, so a record sent with the number 1 is looked up as "1". The
    // result is empty when no row has the id; dereference it directly only where the pull must
    // have stored the row.
    template <typename Tbl> std::optional<typename Tbl::Row> byServerId(const Tbl &table, const char *serverId)
    {
        return waitForTask(
            db().select(table).where(table.serverId.equals(QString::fromLatin1(serverId))).getSingleOrNull());
    }

    // The server id decides what a pull may do with the row: with nullopt it counts as made on the
    // device and is kept, with a value it counts as pulled and can be matched, updated or pruned.
    void insertContact(const char *id, std::optional<QString> serverId)
    {
        // The companion's insert takes the id and name; the server id is optional and is set on it
        // afterwards.
        ContactsCompanion contact =
            ContactsCompanion::insert({.id = QString::fromLatin1(id), .name = QStringLiteral("Local")});
        contact.serverId = std::move(serverId);
        waitForTask(db().into(db().contacts()).insert(contact));
    }

    // The id doubles as code and name, so the lists from accountIds() read as the roles the
    // accounts play in a test. Type and nature are fixed to a debit asset; a test that needs
    // others lets a pull overwrite them.
    void insertAccount(const char *id, std::optional<QString> serverId, bool system = false)
    {
        AccountsCompanion account = AccountsCompanion::insert({.id = QString::fromLatin1(id),
                                                               .code = QString::fromLatin1(id),
                                                               .name = QString::fromLatin1(id),
                                                               .type = QStringLiteral("asset"),
                                                               .nature = QStringLiteral("debit")});
        account.serverId = std::move(serverId);
        account.isSystem = system;
        waitForTask(db().into(db().accounts()).insert(account));
    }

    // A voucher line on the account, as a voucher made on the device has.
    void insertVoucherLine(const char *accountId)
    {
        // The ids derive from the account: "named" gives the voucher "v-named" and the line
        // "v-named-1". A second call for the same account would repeat both ids.
        const QString voucher = QStringLiteral("v-") + QLatin1String(accountId);
        // The voucher goes in before its line, which refers to it by id.
        waitForTask(db().into(db().vouchers())
                        .insert(VouchersCompanion::insert({.id = voucher,
                                                           .voucherNumber = voucher,
                                                           .type = QStringLiteral("JV"),
                                                           .voucherDate = test->clock().now()})));
        waitForTask(db().into(db().voucherItems())
                        .insert(VoucherItemsCompanion::insert({.id = voucher + QStringLiteral("-1"),
                                                               .voucherId = voucher,
                                                               .accountId = QString::fromLatin1(accountId),
                                                               .accountName = QStringLiteral("Kept")})));
    }

    // Sorted as text, so expected lists must be written in alphabetical order too.
    QStringList accountIds()
    {
        QStringList ids;
        for (const Account &account : rows(db().accounts()))
            ids.append(account.id);
        ids.sort();
        return ids;
    }

    // Taken from the scope once; the pulls of a test go through this one service and so share its
    // sync times.
    std::shared_ptr<DataSyncService> service;
    // One handle for each fake list. Assigning `items` sets what that list answers, unless the
    // test has replaced the route itself.
    std::shared_ptr<FakeListEndpoint> contacts, accounts, salaries, attendance, subscriptionTypes, subscriptions,
        subscriptionInvoices, stockTakes, vouchers, payrolls;

    // A voucher of the device with one line, with or without a server id.
    void insertVoucher(const char *id, std::optional<QString> serverId)
    {
        // The number "DRAFT-1" is the same for each voucher made here, so a test can see from a
        // changed number that the server's header was taken over.
        VouchersCompanion voucher = VouchersCompanion::insert({.id = QString::fromLatin1(id),
                                                               .voucherNumber = QStringLiteral("DRAFT-1"),
                                                               .type = QStringLiteral("JV"),
                                                               .voucherDate = test->clock().now()});
        // A voucher with a server id counts as synced and one without as still unsent. The flag is
        // read before the optional is moved from on the next line.
        voucher.synced = serverId.has_value();
        voucher.serverId = std::move(serverId);
        waitForTask(db().into(db().vouchers()).insert(voucher));
        // The line names the account "cash" by id and name without needing the account's row:
        // voucherFullPullPrunes inserts no accounts at all.
        waitForTask(db().into(db().voucherItems())
                        .insert(VoucherItemsCompanion::insert({.id = QString::fromLatin1(id) + QStringLiteral("-1"),
                                                               .voucherId = QString::fromLatin1(id),
                                                               .accountId = QStringLiteral("cash"),
                                                               .accountName = QStringLiteral("Cash")})));
    }

    // A voucher without a server id shows as "-", which sorts before digits, so the device's own
    // voucher comes first in the expected lists: {"-", "17"}.
    QStringList voucherServerIds()
    {
        QStringList ids;
        for (const Voucher &voucher : rows(db().vouchers()))
            ids.append(voucher.serverId.value_or(QStringLiteral("-")));
        ids.sort();
        return ids;
    }

    // The lines of a voucher as "account id|account name|debit|credit".
    QStringList voucherLines(const QString &voucherId)
    {
        // The lines are sorted as text because rows come in no set order. "|" sorts after letters,
        // so lines with an empty account id come last. Doubles print without trailing zeros: 40.0
        // shows as "40".
        QStringList lines;
        for (const VoucherItem &line : rows(db().voucherItems())) {
            if (line.voucherId == voucherId)
                lines.append(QStringLiteral("%1|%2|%3|%4")
                                 .arg(line.accountId, line.accountName)
                                 .arg(line.debit)
                                 .arg(line.credit));
        }
        lines.sort();
        return lines;
    }
};

// The name object with both languages, as used for contacts, subscription types and the accounts
// in voucher lines.
Json named(const char *en, const char *ar)
{
    return Json{{"en", en}, {"ar", ar}};
}

// The flag is the number 1, not true; the pull has to read it as a set flag, which
// contactsArriveAndFullPullsPrune checks on contact 2.
Json employee(int id, const char *name)
{
    return Json{{"id", id}, {"name", name}, {"is_employee", 1}};
}

// `count` vouchers with ids from 1, one line each.
QList<Json> serverVouchers(int count)
{
    // One line for each voucher means that vouchers and lines must both number `count` after a
    // pull, so a page lost or stored twice shows in either table.
    QList<Json> items;
    for (int id = 1; id <= count; ++id)
        items.append(Json{{"id", id}, {"items", Json::array({Json{{"account_id", 1}, {"debit", 1}}})}});
    return items;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds a fixture of its own, once for each data row, so the
// slots do not depend on one another's order.
class TestLedgerPulls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The server's contacts are stored with their flags and balance; a full pull removes the
    // pulled contacts the server no longer lists and keeps those made on the device; a later
    // pull asks only what changed and removes nothing. The time an earlier release kept,
    // when a contact had one name, does not count: the first pull asks for every contact.
    void contactsArriveAndFullPullsPrune()
    {
        LedgerPullFixture f;
        // Two contacts the server does not list: this one has no server id and must survive, the
        // next has id 99 and must be pruned.
        f.insertContact("made-here", std::nullopt);
        f.insertContact("gone-from-server", QStringLiteral("99"));
        // Had the pull used this time, it would have sent it as updated_since and received only
        // changes; the empty query value checked below shows that it did not.
        f.service->syncTimes().touch(QStringLiteral("contacts"), QStringLiteral("2026-01-01T00:00:00.000Z"));
        // The values come in mixed forms on purpose: one flag is a boolean and the other the text
        // "1", the balance is text, and the second contact has a plain name instead of a name
        // object.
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
        QVERIFY(f.server.requestsTo(QStringLiteral("/contacts"))
                    .constLast()
                    .queryValue(QStringLiteral("updated_since"))
                    .isEmpty());

        const Contact customer = *f.byServerId(f.db().contacts(), "1");
        QCOMPARE(customer.name, QStringLiteral("Cash Customer"));
        QCOMPARE(customer.nameAr, std::optional<QString>(QStringLiteral("عميل نقدي")));
        QCOMPARE(customer.phone, QStringLiteral("0500"));
        // The server never mentioned is_employee for this contact, so the flag must be false.
        QVERIFY(customer.isCustomer && customer.isSupplier && !customer.isEmployee);
        QCOMPARE(customer.balance, 12.5);
        QCOMPARE(customer.version, 3);
        QVERIFY(customer.synced);
        QVERIFY(f.byServerId(f.db().contacts(), "2")->isEmployee);
        QVERIFY(!f.byServerId(f.db().contacts(), "99"));
        // Three rows: "made-here" and the server's contacts 1 and 2. Contact 99 is gone.
        QCOMPARE(f.rows(f.db().contacts()).size(), 3);

        // Contact 2 is left out of this answer. In a delta that only means it did not change, so
        // the last check of the test expects it still there.
        f.contacts->items = {Json{{"id", 1}, {"name", "Renamed"}, {"is_customer", true}}};
        // Ten minutes pass, so the second pull runs later than the time the first one kept.
        f.test->clock().advanceSeconds(600);
        f.pull("contact");
        const RecordedRequest second = f.server.requestsTo(QStringLiteral("/contacts")).constLast();
        QVERIFY(!second.queryValue(QStringLiteral("updated_since")).isEmpty());
        QCOMPARE(f.byServerId(f.db().contacts(), "1")->name, QStringLiteral("Renamed"));
        // The local id must stay the same: salaries, vouchers and subscriptions point at a contact
        // by this id, so replacing the row instead of updating it would cut those links.
        QCOMPARE(f.byServerId(f.db().contacts(), "1")->id, customer.id);
        QVERIFY(f.byServerId(f.db().contacts(), "2"));
    }

    // The chart comes from the tree when the server has one, else from the flat list; a
    // parent named by server id becomes the local parent wherever it is listed; an
    // inactive account holds no role.
    void accountsLinkTheirParents_data()
    {
        // Both rows run the same checks; only the way the chart reaches the device differs.
        QTest::addColumn<bool>("tree");
        QTest::newRow("flat list") << false;
        QTest::newRow("tree") << true;
    }

    void accountsLinkTheirParents()
    {
        QFETCH(bool, tree);
        LedgerPullFixture f;
        // Names its parent by server id 10. After the pull parentId must hold the local id of that
        // account, not the text "10".
        const Json cash{{"id", 11},
                        {"code", "1110"},
                        {"name", "Cash"},
                        {"type", "asset"},
                        {"nature", "debit"},
                        {"parent_id", 10},
                        {"default_for", "main_cash"},
                        {"current_balance", 250.5}};
        // Status 0 makes the account inactive. Its default_for is sent all the same, so the empty
        // defaultFor checked at the end shows that the role was dropped and not merely missing.
        const Json old{{"id", 12},
                       {"code", "1190"},
                       {"name", "Old"},
                       {"type", "asset"},
                       {"nature", "debit"},
                       {"parent_id", 10},
                       {"default_for", "petty_cash"},
                       {"status", 0}};
        // The parent has a null parent_id, which must be stored as no parent, and gives one flag
        // as a boolean and the other as the number 1.
        Json assets{{"id", 10},          {"code", "1100"},    {"name", Json{{"en", "Assets"}, {"ar", "الأصول"}}},
                    {"type", "asset"},   {"nature", "debit"}, {"parent_id", nullptr},
                    {"is_parent", true}, {"is_system", 1}};
        if (tree) {
            // The same two accounts as in the flat case, now nested; they still carry parent_id
            // 10, which agrees with the nesting. accountTreeNamesTheEnclosingParent covers the
            // case where the two disagree.
            assets["children"] = Json::array({cash, old});
            f.server.route("GET", QStringLiteral("/accounts/tree"),
                           FakeReply::json(200, Json{{"accounts", Json::array({assets})}}));
        } else {
            f.accounts->items = {cash, old, assets}; // a child before its parent
        }
        f.pull("account");

        const Account parent = *f.byServerId(f.db().accounts(), "10");
        QCOMPARE(parent.nameAr, QStringLiteral("الأصول"));
        // parentId must be empty here and not an empty string, so that the account counts as a
        // root.
        QVERIFY(parent.isParent && parent.isSystem && !parent.parentId);
        const Account child = *f.byServerId(f.db().accounts(), "11");
        QCOMPARE(child.parentId, parent.id);
        QCOMPARE(child.defaultFor, QStringLiteral("main_cash"));
        QCOMPARE(child.currentBalance, 250.5);
        const Account inactive = *f.byServerId(f.db().accounts(), "12");
        QVERIFY(!inactive.active);
        QCOMPARE(inactive.defaultFor, std::nullopt);
        // Once the tree has given the chart, the flat list must not be asked at all; without a
        // tree it is asked exactly once.
        QCOMPARE(f.server.requestsTo(QStringLiteral("/accounts")).size(), tree ? 0 : 1);
    }

    // Salaries and attendance name their employee by the contact's server id: a known one
    // is stored against the local contact, a new record naming an unknown one is left out;
    // a missing status is "present" and missing hours are 0. A failed request writes
    // nothing and fails this pull alone.
    void hrRecordsFindTheirEmployees()
    {
        LedgerPullFixture f;
        // The employee has to be on the device before the salaries and attendance are pulled,
        // since admin_id is looked up among the stored contacts.
        f.contacts->items = {employee(5, "Omar")};
        f.pull("contact");
        // The device's own id for Omar; the pulled records must refer to this and not to the
        // server's 5.
        const QString omar = f.byServerId(f.db().contacts(), "5")->id;
        // Salary 2 names employee 77, whom the device does not know, so only one row is stored.
        f.salaries->items = {
            Json{{"id", 1}, {"admin_id", 5}, {"basic_salary", 4000}, {"allowances", "500"}, {"status", "active"}},
            Json{{"id", 2}, {"admin_id", 77}, {"basic_salary", 1}},
        };
        // Record 1 gives the employee as text and no status, record 2 a date with a time and no
        // hours, record 3 an unknown employee and record 4 an unreadable date. Record 3 alone is
        // left out, which leaves three rows.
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
        // The server sent no payment frequency, so this is the default.
        QCOMPARE(salary.paymentFrequency, QStringLiteral("monthly"));
        QVERIFY(salary.active);
        QCOMPARE(f.rows(f.db().employeeSalaries()).size(), 1);

        const Attendance present = *f.byServerId(f.db().attendances(), "1");
        QCOMPARE(present.contactId, omar);
        QCOMPARE(present.status, QStringLiteral("present"));
        // dayOf reduces the stored date to its calendar day, so the check does not depend on which
        // time of day stands for a day in the table.
        QCOMPARE(attendanceday::dayOf(present.date), QDate(2026, 11, 3));
        QCOMPARE(present.hoursWorked, 8.0);
        const Attendance absent = *f.byServerId(f.db().attendances(), "2");
        QCOMPARE(absent.status, QStringLiteral("absent"));
        QCOMPARE(absent.hoursWorked, 0.0);
        QCOMPARE(attendanceday::dayOf(absent.date), QDate(2026, 11, 4));
        // Record 4's date does not read: it is stored on today.
        QCOMPARE(f.rows(f.db().attendances()).size(), 3);
        // The attendance is asked whole every time.
        f.test->clock().advanceSeconds(600);
        f.pull("attendance");
        QVERIFY(f.server.requestsTo(QStringLiteral("/hr/attendance/list"))
                    .constLast()
                    .queryValue(QStringLiteral("updated_since"))
                    .isEmpty());

        // From here the route answers 500 in place of the list. The one salary stored earlier must
        // survive the failed pull.
        f.server.route("GET", QStringLiteral("/hr/salary/list"), FakeReply::json(500, Json{{"message", "down"}}));
        // runTask gives the outcome, so the test can tell a PullFailure from other errors.
        QVERIFY(runTask(f.service->pull(QStringLiteral("employee_salary"))).errorAs<PullFailure>());
        QCOMPARE(f.rows(f.db().employeeSalaries()).size(), 1);
    }

    // What one server contact becomes: the English name (the plain members first, then the
    // name object or plain name), else the Arabic one, else contact_name, and the Arabic name
    // apart (a blank name is none); a role comes from `type` or from its flag; a missing
    // phone or tax number falls back to the mobile or VAT number, an empty one does not.
    void contactColumnsFollowTheServer_data()
    {
        // Each row gives the server's contact without an id; the test adds it. The columns after
        // the item are what the stored contact must hold, and an empty optional means that the
        // column stays null.
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("nameAr");
        QTest::addColumn<QString>("roles"); // c, s, e
        QTest::addColumn<std::optional<QString>>("phone");
        QTest::addColumn<std::optional<QString>>("taxNumber");
        QTest::addColumn<double>("balance");
        using T = std::optional<QString>;
        // The name object fills both columns, English into the name and Arabic into nameAr.
        QTest::newRow("both names") << Json{{"name", named("Sara", "سارة")}} << "Sara" << T("سارة") << "" << T() << T()
                                    << 0.0;
        QTest::newRow("name_en and name_ar")
            << Json{{"name_en", "Sara"}, {"name_ar", "سارة"}} << "Sara" << T("سارة") << "" << T() << T() << 0.0;
        // The plain name is Arabic here, so taking it first would put Arabic text into the main
        // name; name_en has to win.
        QTest::newRow("name_en over a plain Arabic name")
            << Json{{"name", "سارة"}, {"name_en", "Sara"}, {"name_ar", "سارة"}} << "Sara" << T("سارة") << "" << T()
            << T() << 0.0;
        // Two spaces count as no English name. The Arabic name then fills the main name and is
        // still stored as nameAr.
        QTest::newRow("blank English name")
            << Json{{"name_en", "  "}, {"name_ar", "سارة"}} << "سارة" << T("سارة") << "" << T() << T() << 0.0;
        QTest::newRow("Arabic only") << Json{{"name", Json{{"ar", "سارة"}}}} << "سارة" << T("سارة") << "" << T() << T()
                                     << 0.0;
        QTest::newRow("English only") << Json{{"name", Json{{"en", "Sara"}}}} << "Sara" << T() << "" << T() << T()
                                      << 0.0;
        // A plain name says nothing about its language, so nameAr stays null. contact_name is
        // ignored as long as a name is there.
        QTest::newRow("plain name") << Json{{"name", "Sara"}, {"contact_name", "Other"}} << "Sara" << T() << "" << T()
                                    << T() << 0.0;
        QTest::newRow("contact_name") << Json{{"contact_name", "Omar"}} << "Omar" << T() << "" << T() << T() << 0.0;
        // A contact without a name is stored with an empty one; it is neither skipped nor a
        // failure.
        QTest::newRow("no name") << Json::object() << "" << T() << "" << T() << T() << 0.0;
        // The two sources of roles add up: the type gives supplier and the flag gives customer,
        // hence "cs".
        QTest::newRow("supplier by type, customer by flag")
            << Json{{"type", "supplier"}, {"is_customer", 1}} << "" << T() << "cs" << T() << T() << 0.0;
        QTest::newRow("employee by type") << Json{{"type", "employee"}} << "" << T() << "e" << T() << T() << 0.0;
        // "Customer" with a capital is not the type "customer", so no role is set.
        QTest::newRow("type is exact text") << Json{{"type", "Customer"}} << "" << T() << "" << T() << T() << 0.0;
        // Neither phone nor tax_number is present, so mobile and vat_number step in.
        QTest::newRow("mobile for a missing phone")
            << Json{{"mobile", "0555"}, {"vat_number", "300"}} << "" << T() << "" << T("0555") << T("300") << 0.0;
        // The phone is present but empty, so it is stored as empty text and the mobile "0555" is
        // not used. The tax number "1" likewise wins over the VAT number "2".
        QTest::newRow("an empty phone stays")
            << Json{{"phone", ""}, {"mobile", "0555"}, {"tax_number", "1"}, {"vat_number", "2"}} << "" << T() << ""
            << T("") << T("1") << 0.0;
        QTest::newRow("balance as text") << Json{{"balance", "12.5"}} << "" << T() << "" << T() << T() << 12.5;
        // Text that is no number gives 0 for a contact's balance and does not fail the pull.
        // Subscription amounts are stricter, see subscriptionAnswersTheServerMayGive.
        QTest::newRow("balance garbage") << Json{{"balance", "n/a"}} << "" << T() << "" << T() << T() << 0.0;
    }

    void contactColumnsFollowTheServer()
    {
        QFETCH(Json, item);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, nameAr);
        QFETCH(QString, roles);
        QFETCH(std::optional<QString>, phone);
        QFETCH(std::optional<QString>, taxNumber);
        QFETCH(double, balance);
        LedgerPullFixture f;
        // The same id goes into each row's item, to match the local contact inserted below.
        item["id"] = 17;
        // The number 17 names the same contact as the text "17".
        f.insertContact("local-17", QStringLiteral("17"));
        // The pull has to find the existing row by its server id. Were it missed, a second contact
        // would be added or "local-17" pruned, and the count or the id below would differ.
        f.contacts->items = {item};
        f.pull("contact");

        const QList<Contact> stored = f.rows(f.db().contacts());
        QCOMPARE(stored.size(), 1);
        const Contact &contact = stored.constFirst();
        QCOMPARE(contact.id, QStringLiteral("local-17"));
        QCOMPARE(contact.name, name);
        QCOMPARE(contact.nameAr, nameAr);
        // Each letter is looked for on its own, so a role that is missing from the row's text must
        // also be false in the database.
        QCOMPARE(contact.isCustomer, roles.contains(u'c'));
        QCOMPARE(contact.isSupplier, roles.contains(u's'));
        QCOMPARE(contact.isEmployee, roles.contains(u'e'));
        QCOMPARE(contact.phone, phone);
        QCOMPARE(contact.taxNumber, taxNumber);
        QCOMPARE(contact.balance, balance);
    }

    // The fallbacks of an account's columns: a missing nature follows the type (assets and
    // expenses debit, the rest credit); names and codes have their alternative members.
    void accountColumnsFollowTheServer_data()
    {
        // Each row gives the server's account without an id, then the five columns expected of it.
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("nameAr");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nature");
        using T = std::optional<QString>;
        // No nature is sent; a liability is neither an asset nor an expense, so it becomes credit.
        QTest::newRow("liability") << Json{{"code", "2100"}, {"name", "Payables"}, {"type", "liability"}} << "2100"
                                   << "Payables" << T() << "liability"
                                   << "credit";
        // With no code and no name both columns are empty text; the type alone is enough for the
        // account to be stored.
        QTest::newRow("revenue") << Json{{"type", "revenue"}} << ""
                                 << "" << T() << "revenue"
                                 << "credit";
        // The rule for the nature ignores case, so "Expense" gives debit, but the type is stored
        // exactly as sent.
        QTest::newRow("Expense keeps its case") << Json{{"type", "Expense"}} << ""
                                                << "" << T() << "Expense"
                                                << "debit";
        // A missing name falls back to the code, here "1". A missing type becomes "asset", and the
        // nature then follows it to debit.
        QTest::newRow("no type nor nature") << Json{{"code", "1"}} << "1"
                                            << "1" << T() << "asset"
                                            << "debit";
        // An asset would be debit by the type's rule; the nature the server sends wins over that.
        QTest::newRow("nature as sent") << Json{{"type", "asset"}, {"nature", "credit"}} << ""
                                        << "" << T() << "asset"
                                        << "credit";
        // As with contacts, a lone Arabic name fills both the main name and nameAr.
        QTest::newRow("Arabic name only") << Json{{"name", Json{{"ar", "الصندوق"}}}} << ""
                                          << "الصندوق" << T("الصندوق") << "asset"
                                          << "debit";
        // None of the usual code, name and type members is there, so each column comes from its
        // account_ spelling. The nature then follows account_type: equity gives credit.
        QTest::newRow("alternative members") << Json{{"account_code", "3100"},
                                                     {"account_name", "Capital"},
                                                     {"account_type", "equity"},
                                                     {"name_ar", "رأس"}}
                                             << "3100"
                                             << "Capital" << T("رأس") << "equity"
                                             << "credit";
        // localized_name comes before account_name, so "Local" is not used. The same text is
        // stored as the Arabic name as well.
        QTest::newRow("localized_name") << Json{{"localized_name", "محلي"}, {"account_name", "Local"}} << ""
                                        << "محلي" << T("محلي") << "asset"
                                        << "debit";
    }

    void accountColumnsFollowTheServer()
    {
        QFETCH(Json, item);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, nameAr);
        QFETCH(QString, type);
        QFETCH(QString, nature);
        LedgerPullFixture f;
        // The id is fixed so that the row can be read back; the database starts without this
        // account, so it shows what a newly added account gets.
        item["id"] = 5;
        f.accounts->items = {item};
        f.pull("account");
        const Account account = *f.byServerId(f.db().accounts(), "5");
        QCOMPARE(account.code, code);
        QCOMPARE(account.name, name);
        QCOMPARE(account.nameAr, nameAr);
        QCOMPARE(account.type, type);
        QCOMPARE(account.nature, nature);
    }

    // A tree of three levels is stored parents first; a nested account's parent is the
    // node it is nested in, whatever its own parent_id says; a node with children is a
    // parent.
    void accountTreeNamesTheEnclosingParent()
    {
        LedgerPullFixture f;
        // parent_id 99 names an account that is not in the chart. Following it would leave this
        // account without its real parent, the node around it.
        const Json grandchild{{"id", 3}, {"code", "1111"}, {"type", "asset"}, {"parent_id", 99}};
        // This node has neither a parent_id nor an is_parent flag; its place in the tree has to
        // supply both.
        const Json child{{"id", 2}, {"code", "1110"}, {"type", "asset"}, {"children", Json::array({grandchild})}};
        const Json root{{"id", 1}, {"code", "1000"}, {"type", "asset"}, {"children", Json::array({child})}};
        // The tree comes under "data" here and under "accounts" in accountsLinkTheirParents; the
        // pull reads both.
        f.server.route("GET", QStringLiteral("/accounts/tree"),
                       FakeReply::json(200, Json{{"data", Json::array({root})}}));
        f.pull("account");
        const Account rootRow = *f.byServerId(f.db().accounts(), "1");
        const Account childRow = *f.byServerId(f.db().accounts(), "2");
        const Account grandchildRow = *f.byServerId(f.db().accounts(), "3");
        QCOMPARE(rootRow.parentId, std::nullopt);
        // Each level must point at the local id of the level above, which is why a parent has to
        // be stored before its children.
        QCOMPARE(childRow.parentId, rootRow.id);
        QCOMPARE(grandchildRow.parentId, childRow.id);
        QVERIFY(rootRow.isParent && childRow.isParent && !grandchildRow.isParent);
        // The tree answered, so the flat list is not asked for.
        QVERIFY(f.server.requestsTo(QStringLiteral("/accounts")).isEmpty());
    }

    // Every run deletes the accounts the server no longer lists, except system accounts,
    // accounts made on the device and accounts a voucher line still names; an empty or
    // failed answer deletes nothing.
    void accountPruneSparesWhatTheDeviceNeeds_data()
    {
        // The reply is a whole HTTP answer because most rows are about answers that list nothing.
        // The second column holds the local ids left after the pull.
        QTest::addColumn<FakeReply>("reply"); // to /accounts; none: the list below
        QTest::addColumn<QStringList>("kept");
        // In alphabetical order, to match the sorted accountIds().
        const QStringList all{"gone", "listed", "local", "named", "system"};
        // Status 0 is no real HTTP status; the test reads it as "serve the list instead". Only
        // "gone" is missing from the kept ids.
        QTest::newRow("listed") << FakeReply::empty(0) << QStringList{"listed", "local", "named", "system"};
        // An empty list is a valid answer, and yet "gone" stays: the prune must not take it to
        // mean that the server has no accounts.
        QTest::newRow("empty list") << FakeReply::json(200, Json{{"accounts", Json::array()}}) << all;
        QTest::newRow("not an object") << FakeReply::json(200, Json::array()) << all;
        QTest::newRow("no list") << FakeReply::json(200, Json{{"message", "ok"}}) << all;
        QTest::newRow("HTML page") << FakeReply::text(200, "<html></html>", "text/html") << all;
        QTest::newRow("500") << FakeReply::json(500, {}) << all;
    }

    void accountPruneSparesWhatTheDeviceNeeds()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QStringList, kept);
        LedgerPullFixture f;
        // One account for each reason: 91 is not listed and nothing holds it, 92 is listed,
        // "local" has no server id, 93 has a voucher line and 94 is a system account. Of the four
        // that are not listed, only the first may go.
        f.insertAccount("gone", QStringLiteral("91"));
        f.insertAccount("listed", QStringLiteral("92"));
        f.insertAccount("local", std::nullopt);
        f.insertAccount("named", QStringLiteral("93"));
        f.insertAccount("system", QStringLiteral("94"), true);
        // This line is the only thing that keeps the account "named"; without it the account would
        // be in the same position as "gone".
        f.insertVoucherLine("named");
        // The listed account's id is sent as the text "92".
        if (reply.status == 0)
            f.accounts->items = {Json{{"id", "92"}, {"code", "1"}}};
        else
            f.server.route("GET", QStringLiteral("/accounts"), reply);
        // Some of the replies are errors, so the outcome is left unread here; what counts is which
        // accounts remain.
        runTask(f.service->pull(QStringLiteral("account")));
        QCOMPARE(f.accountIds(), kept);
    }

    // Paged by the total in the data object's pagination (a text too), else by the total
    // at the top, else by full pages of 200.
    void voucherPagesFollowTheTotal_data()
    {
        // `requests` is the number of pages the pull must ask for, which shows the rule it used to
        // stop.
        QTest::addColumn<int>("count");
        QTest::addColumn<Json>("total"); // null: none
        QTest::addColumn<bool>("inPagination");
        QTest::addColumn<int>("requests");
        // 450 vouchers at 200 a page make 200 + 200 + 50, so three requests. The total is text and
        // has to be read as a number.
        QTest::newRow("pagination total \"450\"") << 450 << Json("450") << true << 3;
        // The total says that two full pages are all there is, so no third request follows.
        // Without a total, the full second page would call for one.
        QTest::newRow("pagination total 400") << 400 << Json(400) << true << 2;
        QTest::newRow("top total 450") << 450 << Json(450) << false << 3;
        // A full page with no total may have more behind it, so a second request is made, which
        // comes back empty and ends the paging.
        QTest::newRow("exactly 200, no total") << 200 << Json() << false << 2;
        // 199 is less than a page, so the first answer is known to be the last.
        QTest::newRow("199, no total") << 199 << Json() << false << 1;
    }

    void voucherPagesFollowTheTotal()
    {
        QFETCH(int, count);
        QFETCH(Json, total);
        QFETCH(bool, inPagination);
        QFETCH(int, requests);
        LedgerPullFixture f;
        f.vouchers->items = serverVouchers(count);
        // Stands in for the endpoint's own answer: it takes the page of vouchers the endpoint
        // would give and adds a total only where the row asks for one. The lambda refers to locals
        // of this test, which outlive the pull because pull() waits for its end.
        f.server.route("GET", QStringLiteral("/vouchers"), [&](const RecordedRequest &request) {
            // nlohmann reads a braced list of key and value pairs as an object, so this builds
            // {"data": {"vouchers": [...]}} and leaves out whatever else the endpoint's body
            // holds.
            Json body{{"data", {{"vouchers", f.vouchers->answerBody(request)["data"]["vouchers"]}}}};
            if (!total.is_null() && inPagination)
                body["data"]["pagination"] = {{"total", total}, {"per_page", 200}};
            else if (!total.is_null())
                body["total"] = total;
            return FakeReply::json(200, body);
        });
        f.pull("voucher");
        const QList<RecordedRequest> asked = f.server.requestsTo(QStringLiteral("/vouchers"));
        QCOMPARE(asked.size(), requests);
        // The requests are checked in the order they were made: page 1 first, then 2 and so on.
        for (qsizetype page = 0; page < asked.size(); ++page) {
            // Despite its name, offset carries the page number counted from 1: the second request
            // sends 2, not 200.
            QCOMPARE(asked[page].queryValue(QStringLiteral("offset")), QString::number(page + 1));
            QCOMPARE(asked[page].queryValue(QStringLiteral("limit")), QStringLiteral("200"));
        }
        // With one line for each voucher, both tables must hold `count` rows once all pages are
        // stored.
        QCOMPARE(f.rows(f.db().vouchers()).size(), count);
        QCOMPARE(f.rows(f.db().voucherItems()).size(), count);
        // A finished pull keeps its time, which makes the next one a delta.
        QVERIFY(f.service->syncTimes().get(QStringLiteral("vouchers")));
    }

    // What one server voucher becomes: each column's keys in turn, then its default; its
    // party through the contacts the device knows.
    void voucherColumnsFollowTheServer_data()
    {
        // Each row is one server voucher followed by the columns it must give. `withAmal` says
        // whether the party is resolved to contact 12, the one contact the test pulls first.
        QTest::addColumn<Json>("item");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("number");
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("withAmal");
        QTest::addColumn<QDateTime>("date"); // invalid: the time the pull read it
        const std::optional<QString> none;
        // Nothing but an id: the type falls to "JV", the status to "approved", the number to the
        // id as text, the total to 0 and the date to the time of the pull.
        QTest::newRow("bare") << Json{{"id", 17}} << "JV"
                              << "approved"
                              << "17" << none << 0.0 << false << QDateTime();
        // Here the competing members are all present with different values, so each expected
        // column shows which one is read first. The contact object's 12 wins over contact_id 404,
        // and amount 12.5 over total 99. The date ends in Z, so it is a time in UTC.
        QTest::newRow("first keys") << Json{{"id", 1},
                                            {"type", "RV"},
                                            {"voucher_type", "PV"},
                                            {"status", "draft"},
                                            {"voucher_no", "RV-0009"},
                                            {"voucher_number", "X"},
                                            {"description", "Rent"},
                                            {"notes", "N"},
                                            {"amount", "12.5"},
                                            {"total", 99},
                                            {"contact", Json{{"id", 12}}},
                                            {"contact_id", 404},
                                            {"voucher_date", "2026-11-03T10:30:00Z"},
                                            {"date", "2020-01-01"}}
                                    << "RV"
                                    << "draft"
                                    << "RV-0009" << std::optional<QString>("Rent") << 12.5 << true
                                    << QDateTime(QDate(2026, 11, 3), QTime(10, 30), Qt::UTC);
        // The first choices are missing or of no use: amount "garbage" gives way to total 7, and a
        // contact object with a null id gives way to contact_id "12". A date without a time is
        // local midnight.
        QTest::newRow("second keys") << Json{{"id", "2"},
                                             {"voucher_type", "PV"},
                                             {"voucher_number", "PV-0002"},
                                             {"notes", "Paid"},
                                             {"amount", "garbage"},
                                             {"total", 7},
                                             {"contact", Json{{"id", nullptr}}},
                                             {"contact_id", "12"},
                                             {"date", "2026-11-04"}}
                                     << "PV"
                                     << "approved"
                                     << "PV-0002" << std::optional<QString>("Paid") << 7.0 << true
                                     << QDateTime(QDate(2026, 11, 4), QTime(0, 0));
        // Contact 404 is not on the device. The voucher is stored all the same, with no contact,
        // unlike a new salary or attendance record, which is left out. A time without a zone is
        // read as local.
        QTest::newRow("third keys, unknown party")
            << Json{{"id", 3}, {"reference_no", "REF-3"}, {"contact_id", 404}, {"created_at", "2026-11-05 08:00:00"}}
            << "JV"
            << "approved"
            << "REF-3" << none << 0.0 << false << QDateTime(QDate(2026, 11, 5), QTime(8, 0));
        // "soon" cannot be read and no other date is sent, so the time of the pull is used.
        QTest::newRow("unreadable date") << Json{{"id", 4}, {"voucher_date", "soon"}, {"contact", Json{{"id", 12}}}}
                                         << "JV"
                                         << "approved"
                                         << "4" << none << 0.0 << true << QDateTime();
        // Stored to the cent, as the device's own vouchers are.
        QTest::newRow("sub-cent total") << Json{{"id", 5}, {"amount", 0.005}, {"date", "2026-11-04"}} << "JV"
                                        << "approved"
                                        << "5" << none << 0.01 << false << QDateTime(QDate(2026, 11, 4), QTime(0, 0));
    }

    void voucherColumnsFollowTheServer()
    {
        QFETCH(Json, item);
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, number);
        QFETCH(std::optional<QString>, description);
        QFETCH(double, total);
        QFETCH(bool, withAmal);
        QFETCH(QDateTime, date);
        LedgerPullFixture f;
        // Contact 12 must be on the device before the voucher is pulled, since the party is looked
        // up among the stored contacts. 404 is never listed, so it stays unknown.
        f.contacts->items = {Json{{"id", 12}, {"name", "Amal"}, {"type", "customer"}}};
        f.pull("contact");
        f.vouchers->items = {item};
        f.pull("voucher");
        QCOMPARE(f.rows(f.db().vouchers()).size(), 1);
        const Voucher voucher = f.rows(f.db().vouchers()).constFirst();
        // The rows send ids both as numbers and as text; textForm brings both to the text that is
        // stored.
        QCOMPARE(voucher.serverId, std::optional(JsonReaders::textForm(item["id"])));
        QCOMPARE(voucher.type, type);
        QCOMPARE(voucher.status, status);
        QCOMPARE(voucher.voucherNumber, number);
        QCOMPARE(voucher.description, description);
        // Amounts are rounded to the cent on the way in: 0.005 from the server is expected here as
        // 0.01.
        QCOMPARE(voucher.totalAmount, total);
        QCOMPARE(voucher.contactId,
                 withAmal ? std::optional(f.byServerId(f.db().contacts(), "12")->id) : std::optional<QString>());
        // An invalid date in the row stands for the test clock's present time, which does not move
        // during the test.
        QCOMPARE(voucher.voucherDate, date.isValid() ? date : f.test->clock().now());
        QVERIFY(voucher.synced);
        // None of the rows sends a version, so the column must hold its default of 1.
        QCOMPARE(voucher.version, 1);
    }

    // A voucher's lines name their accounts through the accounts the device knows, by the
    // account object or the plain id; the name in either language, or the line's own. The
    // lines come with a voucher new to the device only; the header follows the server.
    void voucherLinesNameTheirAccounts()
    {
        LedgerPullFixture f;
        // The local ids "cash" and "sales" are chosen so that the expected lines below read
        // plainly; the server knows the accounts as 1 and 2.
        f.insertAccount("cash", QStringLiteral("1"));
        f.insertAccount("sales", QStringLiteral("2"));
        // Both accounts are listed, so the pull updates them in place, keeps their local ids and
        // makes "sales" a revenue account.
        f.accounts->items = {Json{{"id", 1}, {"code", "cash"}, {"name", "cash"}, {"type", "asset"}},
                             Json{{"id", 2}, {"code", "sales"}, {"name", "sales"}, {"type", "revenue"}}};
        f.pull("account");
        // Voucher 9 sends eight elements, of which six are objects and become lines; 5 and "line"
        // are dropped. voucher_items is read before items, so the single entry in items adds
        // nothing. Its second line has a name that is JSON inside a string, and an account object
        // whose id "2" wins over account_id 1.
        f.vouchers->items = {
            Json{{"id", 9},
                 {"voucher_items",
                  Json::array({Json{{"account", Json{{"id", 1}, {"name", named("Cash", "نقد")}}}, {"debit", 40}},
                               Json{{"account", Json{{"id", "2"}, {"name", R"({"en":"Sales","ar":"مبيعات"})"}}},
                                    {"account_id", 1},
                                    {"credit", "40"}},
                               Json{{"account", Json{{"id", 2}, {"name", Json{{"ar", "مبيعات"}}}}}},
                               Json{{"account", Json{{"id", 77}, {"account_name", "Gone"}}}},
                               Json{{"account_id", 99}, {"account_name", "Old"}, {"debit", 1}},
                               Json{{"description", "nothing named"}}, 5, "line"})},
                 {"items", Json::array({Json{{"account_id", 1}}})}},
            // Amounts below the cent are stored to the cent, as the device's own lines are.
            Json{{"id", 10},
                 {"lines",
                  Json::array({Json{{"account_id", 2}, {"credit", 3}},
                               Json{{"account_id", 1}, {"debit", 0.005}, {"credit", 1.004}}})}},
            Json{{"id", 11}, {"items", "none"}}};
        f.pull("voucher");
        const QString nine = f.byServerId(f.db().vouchers(), "9")->id;
        // Accounts 77 and 99 are unknown, so their lines have an empty account id but keep the
        // name sent. The object that names nothing still becomes a line, "||0|0", and is not
        // skipped.
        QCOMPARE(
            f.voucherLines(nine),
            (QStringList{"cash|Cash|40|0", "sales|Sales|0|40", "sales|مبيعات|0|0", "|Gone|0|0", "|Old|1|0", "||0|0"}));
        // Voucher 10 gives its lines under "lines". 0.005 rounds up to 0.01 and 1.004 down to 1.
        // The names are empty because the server sent none; they are not filled from the local
        // accounts.
        QCOMPARE(f.voucherLines(f.byServerId(f.db().vouchers(), "10")->id),
                 (QStringList{"cash||0.01|1", "sales||0|3"}));
        // items is text and not a list here, which leaves the voucher without lines but still
        // stored.
        QVERIFY(f.voucherLines(f.byServerId(f.db().vouchers(), "11")->id).isEmpty());

        // Listed again, changed: the header follows, the lines stay as first stored.
        f.vouchers->items[0]["status"] = "reversed";
        // An empty list would remove all six lines if the pull replaced them; the count after the
        // second pull shows that it does not.
        f.vouchers->items[0]["voucher_items"] = Json::array();
        f.pull("voucher");
        QCOMPARE(f.byServerId(f.db().vouchers(), "9")->status, QStringLiteral("reversed"));
        QCOMPARE(f.voucherLines(nine).size(), 6);
        // The pull moves no balance; the ledger's day sums follow the pulled lines.
        for (const Account &account : f.rows(f.db().accounts()))
            QCOMPARE(account.currentBalance, 0.0);
        // An empty text is the expected result; anything else would mean that the day sums and the
        // stored lines disagree.
        QCOMPARE(daySumsApart(f.db()), QString());
    }

    // A full pull whose first page is empty deletes the vouchers with a server id and their
    // lines, never those made on the device; a delta pull deletes nothing. 17 and "17" are
    // one voucher.
    void voucherFullPullPrunes()
    {
        LedgerPullFixture f;
        // No sync time exists yet, so the first pull is a full one. Of these three, 9 is not
        // listed and goes, 17 is listed, and the last has no server id.
        f.insertVoucher("pulled", QStringLiteral("9"));
        f.insertVoucher("seventeen", QStringLiteral("17"));
        f.insertVoucher("unsent", std::nullopt);
        f.vouchers->items = {Json{{"id", 17}, {"voucher_no", "JV-0017"}}};
        f.pull("voucher");
        // 9 is gone, while the unsent voucher remains although the server never listed it.
        QCOMPARE(f.voucherServerIds(), (QStringList{"-", "17"}));
        // The number 17 matched the stored text "17", so the row was updated in place and took the
        // server's number instead of "DRAFT-1".
        QCOMPARE(f.byServerId(f.db().vouchers(), "17")->id, QStringLiteral("seventeen"));
        QCOMPARE(f.byServerId(f.db().vouchers(), "17")->voucherNumber, QStringLiteral("JV-0017"));
        // Two lines are left: the pruned voucher's line went with it, while voucher 17 keeps its
        // line although the answer listed none.
        QCOMPARE(f.rows(f.db().voucherItems()).size(), 2);

        // Delta: nothing deleted.
        f.vouchers->items.clear();
        // The first pull kept its time, so this one asks only for changes. An empty answer then
        // means that nothing changed.
        f.pull("voucher");
        QCOMPARE(f.voucherServerIds(), (QStringList{"-", "17"}));
        // Full and empty: only the device's own voucher stays, with its line.
        f.service->syncTimes().clearAll();
        // With the times cleared, the same empty answer comes to a full pull and means that the
        // server has no vouchers, so 17 is deleted.
        f.pull("voucher");
        QCOMPARE(f.voucherServerIds(), QStringList{"-"});
        QCOMPARE(f.voucherLines(QStringLiteral("unsent")).size(), 1);
        // A count over the whole table, so a line left behind by the deleted voucher would show.
        QCOMPARE(f.rows(f.db().voucherItems()).size(), 1);
        QCOMPARE(daySumsApart(f.db()), QString());
        QVERIFY(f.service->syncTimes().get(QStringLiteral("vouchers")));
    }

    // A page that is no object or holds no list fails the pull with nothing written or
    // deleted and the sync time kept; elements that are no objects are left out.
    void voucherAnswersTheServerMayGive_data()
    {
        // Voucher 9 is on the device before each pull. `stored` is {"9"} where the pull must leave
        // things alone, and the server's ids where it succeeds and prunes 9.
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("HTML page") << FakeReply::text(200, "<html>Bad gateway</html>", "text/html") << true
                                   << QStringList{"9"};
        QTest::newRow("a list") << FakeReply::json(200, Json::array({Json{{"id", 1}}})) << true << QStringList{"9"};
        // A total of 0 without a list does not count as an empty list. Reading it so would delete
        // the pulled vouchers.
        QTest::newRow("no list") << FakeReply::json(200, Json{{"data", Json{{"pagination", {{"total", 0}}}}}}) << true
                                 << QStringList{"9"};
        // The one object among four elements is stored. The answer counts as a good one, so
        // voucher 9, which is not listed, is pruned.
        QTest::newRow("elements not objects")
            << FakeReply::json(200, Json{{"vouchers", Json::array({5, "x", Json{{"id", 1}}, nullptr})}}) << false
            << QStringList{"1"};
        // `data` may be the list itself and not only an object that holds one.
        QTest::newRow("list at the top") << FakeReply::json(200, Json{{"data", Json::array({Json{{"id", 2}}})}})
                                         << false << QStringList{"2"};
        QTest::newRow("500") << FakeReply::json(500, {}) << true << QStringList{"9"};
    }

    void voucherAnswersTheServerMayGive()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, fails);
        QFETCH(QStringList, stored);
        LedgerPullFixture f;
        // A voucher the replies never list, so it shows whether the pull reached its prune.
        f.insertVoucher("pulled", QStringLiteral("9"));
        f.server.route("GET", QStringLiteral("/vouchers"), reply);
        const auto outcome = runTask(f.service->pull(QStringLiteral("voucher")));
        QCOMPARE(!outcome.succeeded(), fails);
        QCOMPARE(f.voucherServerIds(), stored);
        // No sync time may be kept after a failure. Otherwise the next pull would be a delta and
        // miss what this one did not store.
        QCOMPARE(f.service->syncTimes().get(QStringLiteral("vouchers")).has_value(), !fails);
    }

    // A payroll and its lines: the columns' fallbacks; lines of known employees only (by
    // "admin_id", else "contact_id"), from "items", or "payroll_items" when "items" is
    // absent. Listed again, each line updates the payroll's line of its employee, a new
    // employee's is added, and a line the server dropped stays; nothing is ever deleted.
    void payrollLinesFollowTheirEmployees()
    {
        LedgerPullFixture f;
        // Three employees are known, while 404 in the lines below is not. The contacts come first
        // because payroll lines are stored against the local contact.
        f.contacts->items = {employee(5, "Omar"), employee(6, "Huda"), employee(7, "Sami")};
        f.pull("contact");
        const QString omar = f.byServerId(f.db().contacts(), "5")->id;
        const QString huda = f.byServerId(f.db().contacts(), "6")->id;
        const QString sami = f.byServerId(f.db().contacts(), "7")->id;
        f.payrolls->items = {
            Json{{"id", 1},
                 {"reference", "PAY-2026-11"},
                 {"month", "11"},
                 {"year", 2026.0},
                 {"status", "approved"},
                 {"total", "5000.5"},
                 {"items",
                  Json::array({Json{{"id", 10},
                                    {"admin_id", 5},
                                    {"basic_salary", 3000},
                                    {"base_salary", 1},
                                    {"allowances", "200"},
                                    {"days_worked", 20.7},
                                    {"days_absent", "2"},
                                    {"net_salary", 3200}},
                               Json{{"id", 11}, {"contact_id", "6"}, {"base_salary", 1800}, {"status", "paid"}},
                               Json{{"id", 12}, {"admin_id", 404}, {"net_salary", 1}}, 5})}},
            Json{{"id", "2"},
                 {"reference_number", "REF-2"},
                 {"items", Json::array()},
                 {"payroll_items", Json::array({Json{{"admin_id", 5}}})}},
            Json{{"id", 3}, {"items", nullptr}, {"payroll_items", Json::array({Json{{"id", 30}, {"admin_id", 7}}})}}};
        f.pull("payroll");

        const Payroll first = *f.byServerId(f.db().payrolls(), "1");
        QCOMPARE(first.reference, QStringLiteral("PAY-2026-11"));
        QCOMPARE(first.month, 11);
        QCOMPARE(first.year, 2026);
        QCOMPARE(first.status, QStringLiteral("approved"));
        QCOMPARE(first.totalAmount, 5000.5);
        // Sent without month, year or status, so it gets month 1, the year of the test clock and
        // "draft".
        const Payroll second = *f.byServerId(f.db().payrolls(), "2");
        QCOMPARE(second.reference, QStringLiteral("REF-2"));
        QCOMPARE(second.month, 1);
        QCOMPARE(second.year, f.test->clock().now().date().year());
        QCOMPARE(second.status, QStringLiteral("draft"));
        // With neither a reference nor a reference_number, the server id serves as the reference.
        QCOMPARE(f.byServerId(f.db().payrolls(), "3")->reference, QStringLiteral("3"));

        // The payroll's lines keyed by employee, the key by which the pull matches them too. Two
        // lines of one employee would fall into one entry, so the sizes below count employees.
        const auto linesOf = [&f](const QString &payrollId) {
            QHash<QString, PayrollItem> lines;
            for (const PayrollItem &line : f.rows(f.db().payrollItems())) {
                if (line.payrollId == payrollId)
                    lines.insert(line.contactId, line);
            }
            return lines;
        };
        QHash<QString, PayrollItem> lines = linesOf(first.id);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[omar].serverId, std::optional<QString>(QStringLiteral("10")));
        QCOMPARE(lines[omar].baseSalary, 3000.0);
        QCOMPARE(lines[omar].allowances, 200.0);
        QCOMPARE(lines[omar].daysWorked, 20);
        QCOMPARE(lines[omar].daysAbsent, 2);
        QCOMPARE(lines[omar].netSalary, 3200.0);
        QCOMPARE(lines[omar].status, QStringLiteral("pending"));
        QVERIFY(lines[omar].synced);
        QCOMPARE(lines[huda].baseSalary, 1800.0);
        QCOMPARE(lines[huda].status, QStringLiteral("paid"));
        // The empty items list was taken at its word: Omar's entry under payroll_items was not
        // stored.
        QVERIFY(linesOf(second.id).isEmpty());
        QCOMPARE(linesOf(f.byServerId(f.db().payrolls(), "3")->id).keys(), QList<QString>{sami});

        // Sent again: Omar's line in place with the server's new figures, Huda's dropped
        // line kept, Sami's added; payrolls the server no longer lists stay.
        const QString omarLine = lines[omar].id;
        // Omar's line now has server id 20 instead of 10, so matching by server id would add a
        // second line for him; matching by employee updates the first. Huda is no longer listed
        // and Sami is new.
        f.payrolls->items = {
            Json{{"id", 1},
                 {"status", "paid"},
                 {"items",
                  Json::array({Json{{"id", 20}, {"admin_id", 5}, {"net_salary", 3100}, {"status", "paid"}},
                               Json{{"id", 21}, {"admin_id", 7}, {"net_salary", 900}}})}}};
        // Makes the next pull a full one, the kind that prunes vouchers; payrolls 2 and 3, which
        // are no longer listed, must still stay.
        f.service->syncTimes().clearAll();
        f.pull("payroll");
        lines = linesOf(first.id);
        // Omar's line updated, Huda's kept and Sami's added.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[omar].id, omarLine);
        QCOMPARE(lines[omar].serverId, std::optional<QString>(QStringLiteral("20")));
        QCOMPARE(lines[omar].netSalary, 3100.0);
        // The second answer gave no base salary, so the earlier 3000 is reset to 0 and not kept: a
        // line that is listed follows the server in full.
        QCOMPARE(lines[omar].baseSalary, 0.0);
        QCOMPARE(lines[omar].status, QStringLiteral("paid"));
        QCOMPARE(lines[huda].baseSalary, 1800.0);
        QCOMPARE(lines[sami].netSalary, 900.0);
        QCOMPARE(f.byServerId(f.db().payrolls(), "1")->status, QStringLiteral("paid"));
        // The same holds for the header: the reference is missing this time, so it falls back to
        // the id and "PAY-2026-11" is lost.
        QCOMPARE(f.byServerId(f.db().payrolls(), "1")->reference, QStringLiteral("1"));
        QCOMPARE(f.rows(f.db().payrolls()).size(), 3);
        // Asked from the time of the last run, 500 at a time.
        const RecordedRequest last = f.server.requestsTo(QStringLiteral("/hr/payroll/list")).constLast();
        QCOMPARE(last.queryValue(QStringLiteral("limit")), QStringLiteral("500"));
        // The pull before this one kept its time again after the clearing, so this request must
        // carry updated_since.
        f.pull("payroll");
        QVERIFY(!f.server.requestsTo(QStringLiteral("/hr/payroll/list"))
                     .constLast()
                     .queryValue(QStringLiteral("updated_since"))
                     .isEmpty());

        // A lost connection fails this pull alone, with nothing written.
        f.payrolls->items = {Json{{"id", 4}}};
        // The new route drops the connection, so payroll 4 never reaches the device and the count
        // stays at three.
        f.server.route("GET", QStringLiteral("/hr/payroll/list"), FakeReply::dropConnection());
        QVERIFY(runTask(f.service->pull(QStringLiteral("payroll"))).errorAs<PullFailure>());
        QCOMPARE(f.rows(f.db().payrolls()).size(), 3);
    }

    // A salary is inactive only when the server says "inactive"; an attendance record
    // without a readable date is today's; a record already on the device whose employee
    // the device does not know is updated and keeps its employee.
    void hrRecordsFollowTheServer()
    {
        LedgerPullFixture f;
        f.contacts->items = {employee(5, "Omar")};
        f.pull("contact");
        const QString omar = f.byServerId(f.db().contacts(), "5")->id;
        // Only the exact text "inactive" switches a salary off; "on_leave" and the number 0 both
        // leave it active. An account, by contrast, is made inactive by status 0.
        f.salaries->items = {Json{{"id", 1}, {"admin_id", 5}, {"status", "inactive"}},
                             Json{{"id", 2}, {"admin_id", 5}, {"status", "on_leave"}},
                             Json{{"id", 3}, {"admin_id", 5}, {"status", 0}}};
        // Record 1 has no date and record 2 an unreadable one; both are stored on the present time
        // of the test clock.
        f.attendance->items = {Json{{"id", 1}, {"admin_id", 5}}, Json{{"id", 2}, {"admin_id", 5}, {"date", "garbage"}},
                               Json{{"id", 3}, {"admin_id", 5}, {"date", "2026-11-03T10:30:00Z"}}};
        f.pull("employee_salary");
        f.pull("attendance");
        QVERIFY(!f.byServerId(f.db().employeeSalaries(), "1")->active);
        QVERIFY(f.byServerId(f.db().employeeSalaries(), "2")->active);
        QVERIFY(f.byServerId(f.db().employeeSalaries(), "3")->active);
        // The clock was not advanced since the pull, so the stored dates must equal it exactly.
        const QDateTime now = f.test->clock().now();
        QCOMPARE(f.byServerId(f.db().attendances(), "1")->date, now);
        QCOMPARE(f.byServerId(f.db().attendances(), "2")->date, now);
        QCOMPARE(attendanceday::dayOf(f.byServerId(f.db().attendances(), "3")->date), QDate(2026, 11, 3));

        // Employee 404 is unknown. A new salary would be left out for that, but salary 1 is
        // already on the device, so its figures change and its contact stays Omar.
        f.salaries->items = {Json{{"id", 1}, {"admin_id", 404}, {"basic_salary", 5000}, {"status", "active"}}};
        f.attendance->items = {Json{{"id", 1}, {"admin_id", 404}, {"status", "late"}}};
        f.pull("employee_salary");
        f.pull("attendance");
        const EmployeeSalary salary = *f.byServerId(f.db().employeeSalaries(), "1");
        QCOMPARE(salary.contactId, omar);
        QCOMPARE(salary.baseSalary, 5000.0);
        // The salary was inactive after the first pull, so the new status is taken over as well.
        QVERIFY(salary.active);
        QCOMPARE(f.byServerId(f.db().attendances(), "1")->contactId, omar);
        QCOMPARE(f.byServerId(f.db().attendances(), "1")->status, QStringLiteral("late"));
    }

    // The three subscription lists: stored by server id, their references through the
    // maps of the pulls before them (a reference the device lacks is empty text, filled
    // once the row arrives), strict amounts and flags that are true only when said.
    void subscriptionsArriveWithTheirReferences()
    {
        LedgerPullFixture f;
        // Type 2 sends a text id, only an Arabic name and no is_active, to show what the missing
        // members become.
        f.subscriptionTypes->items = {
            Json{{"id", 1},
                 {"name", named("Water", "مياه")},
                 {"default_amount", 45.5},
                 {"default_cycle_days", 7},
                 {"custom_fields_schema", Json{{"size", "text"}}},
                 {"revenue_account_id", 41},
                 {"is_active", 1}},
            Json{{"id", "2"}, {"name", Json{{"ar", "صيانة"}}}},
        };
        // Subscription 7 names its type as the text "1" though the type was sent with a number.
        // Subscription 8 gives its custom fields as plain text and has no start date.
        f.subscriptions->items = {Json{{"id", 7},
                                       {"subscription_number", "SUB-7"},
                                       {"subscription_type_id", "1"},
                                       {"contact_id", 5},
                                       {"amount", 45},
                                       {"start_date", "2026-11-02"},
                                       {"end_date", ""},
                                       {"next_billing_date", "2026-11-09T08:00:00Z"},
                                       {"custom_fields", Json{{"size", "L"}}}},
                                  Json{{"id", 8}, {"subscription_type_id", 2}, {"custom_fields", "plain"}}};
        // Invoice 2 names subscription 99, which is not listed anywhere.
        f.subscriptionInvoices->items = {
            Json{{"id", 1}, {"invoice_number", "INV-1"}, {"subscription_id", 7}, {"amount", 45}, {"voucher_id", 300}},
            Json{{"id", 2}, {"subscription_id", 99}, {"paid_at", "2026-11-05"}}};
        // Types come before subscriptions and subscriptions before invoices, because each list
        // finds its references among the rows already stored. In another order the references
        // would stay empty until a later run.
        f.pull("subscription_type");
        f.pull("subscription");
        f.pull("subscription_invoice");

        const SubscriptionType water = *f.byServerId(f.db().subscriptionTypes(), "1");
        QCOMPARE(water.name, QStringLiteral("Water"));
        QCOMPARE(water.nameAr, QStringLiteral("مياه"));
        QCOMPARE(water.defaultAmount, 45.5);
        QCOMPARE(water.defaultCycleDays, 7);
        // An object is stored as compact JSON text, without spaces.
        QCOMPARE(water.customFieldsSchema, QStringLiteral(R"({"size":"text"})"));
        // The revenue account is stored as the server's id in text. There is no account on the
        // device here, and the value is not emptied as an unknown contact is.
        QCOMPARE(water.revenueAccountId, QStringLiteral("41"));
        QVERIFY(water.isActive);
        const SubscriptionType upkeep = *f.byServerId(f.db().subscriptionTypes(), "2");
        QCOMPARE(upkeep.name, QStringLiteral("صيانة"));
        QCOMPARE(upkeep.nameAr, QStringLiteral("صيانة"));
        // is_active was not sent, and a missing flag reads as false.
        QVERIFY(!upkeep.isActive);
        QCOMPARE(upkeep.defaultBillingCycle, QStringLiteral("monthly"));

        const CustomerSubscription first = *f.byServerId(f.db().customerSubscriptions(), "7");
        QCOMPARE(first.subscriptionTypeId, water.id);
        QCOMPARE(first.contactId, QString()); // contact 5 is not on the device yet
        QCOMPARE(first.amount, 45.0);
        QCOMPARE(first.startDate, QDateTime(QDate(2026, 11, 2), QTime(0, 0)));
        // The server sent an empty end date; it becomes null, not the present time as a missing
        // start date does.
        QCOMPARE(first.endDate, std::nullopt);
        QCOMPARE(first.nextBillingDate, QDateTime(QDate(2026, 11, 9), QTime(8, 0), Qt::UTC));
        QCOMPARE(first.customFields, QStringLiteral(R"({"size":"L"})"));
        QVERIFY(!first.autoRenew);
        QCOMPARE(first.status, QStringLiteral("active"));
        const CustomerSubscription second = *f.byServerId(f.db().customerSubscriptions(), "8");
        QCOMPARE(second.subscriptionTypeId, upkeep.id);
        // Text stays as it is, without being wrapped in JSON quotes.
        QCOMPARE(second.customFields, QStringLiteral("plain"));
        QCOMPARE(second.startDate, f.test->clock().now());

        const SubscriptionInvoice invoice = *f.byServerId(f.db().subscriptionInvoices(), "1");
        // subscriptionId is the local id of the stored subscription, whereas voucherId below keeps
        // the server's 300 as text.
        QCOMPARE(invoice.subscriptionId, first.id);
        QCOMPARE(invoice.voucherId, QStringLiteral("300"));
        QCOMPARE(invoice.status, QStringLiteral("pending"));
        // The invoice is stored although its subscription is unknown; the empty reference marks it
        // as not linked yet.
        const SubscriptionInvoice orphan = *f.byServerId(f.db().subscriptionInvoices(), "2");
        QCOMPARE(orphan.subscriptionId, QString());
        QCOMPARE(orphan.paidAt, QDateTime(QDate(2026, 11, 5), QTime(0, 0)));

        // The contact arrives; the next run fills the subscription's contact in place and
        // keeps what the server no longer lists.
        f.contacts->items = {employee(5, "Omar")};
        f.pull("contact");
        // Only subscription 7 is listed now. Subscription 8 must remain, so two rows are expected
        // at the end.
        f.subscriptions->items = {f.subscriptions->items.constFirst()};
        f.pull("subscription");
        // The same local id shows that the contact was filled into the existing row; invoices
        // point at the subscription by this id.
        QCOMPARE(f.byServerId(f.db().customerSubscriptions(), "7")->id, first.id);
        QCOMPARE(f.byServerId(f.db().customerSubscriptions(), "7")->contactId,
                 f.byServerId(f.db().contacts(), "5")->id);
        QCOMPARE(f.rows(f.db().customerSubscriptions()).size(), 2);
        // The lists are asked without any query.
        for (const RecordedRequest &request : f.server.requestsTo(QStringLiteral("/subscriptions")))
            QVERIFY(request.query.isEmpty());
    }

    // A server without the subscriptions answers with a 404, 403 or an HTML page: nothing
    // is stored and nothing fails. A body that is JSON sent as text is read; a value of the
    // wrong kind stops the pull there, failing it, with the elements before it stored.
    // A stock take listed again is updated in place and its lines are merged by product: a
    // counted line takes the server's quantities (keeping its name when none is listed), a
    // new product adds a line, and a line the server no longer lists stays. An empty
    // reference or name gives way to the other spelling.
    void stockTakesMergeTheirLinesByProduct()
    {
        LedgerPullFixture f;
        // The product has the local id "apple" and the server id 5, so a line for product 5 must
        // be stored under "apple".
        ProductsCompanion apple = ProductsCompanion::insert(
            {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .sellingPrice = 1.0});
        apple.serverId = QStringLiteral("5");
        waitForTask(f.db().into(f.db().products()).insert(apple));
        // The parameters are Json and not plain types, so one helper can send product ids and
        // quantities as numbers or as text.
        const auto line = [](Json product, Json name, Json system, Json counted) {
            return Json{{"product_id", product},
                        {"product_name", name},
                        {"system_quantity", system},
                        {"physical_quantity", counted}};
        };
        // Product 5 is known and sent without a name; "99" is unknown to the device and gives its
        // system quantity as text. No status is sent.
        f.stockTakes->items = {Json{{"id", 7},
                                    {"reference_number", "ST-0100"},
                                    {"scope_type", "category"},
                                    {"scope_value", "41"},
                                    {"started_at", "2026-12-01T08:00:00Z"},
                                    {"items", Json::array({line(5, "", 10, 8), line("99", "Ghost", "3", 0)})}}};
        f.pull("stock_take");

        const QList<StockTake> takes = f.rows(StockTakesTable::instance());
        QCOMPARE(takes.size(), 1);
        const StockTake take = takes.first();
        QCOMPARE(take.serverId, QStringLiteral("7"));
        QCOMPARE(take.reference, QStringLiteral("ST-0100"));
        // The default for a stock take that comes without a status.
        QCOMPARE(take.status, QStringLiteral("in_progress"));
        QCOMPARE(take.scopeType, QStringLiteral("category"));
        QCOMPARE(take.scopeValue, QStringLiteral("41"));
        QCOMPARE(take.date, QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));
        QVERIFY(take.synced);
        // Keyed by product, as the pull merges the lines. A QMap gives its keys in sorted order,
        // so the expected key lists can be written out.
        const auto lines = [&f] {
            QMap<QString, StockTakeItem> byProduct;
            for (const StockTakeItem &item : f.rows(StockTakeItemsTable::instance()))
                byProduct.insert(item.productId, item);
            return byProduct;
        };
        QMap<QString, StockTakeItem> first = lines();
        // The known product appears under its local id, the unknown one under the server's id,
        // "99".
        QCOMPARE(first.keys(), (QStringList{"99", "apple"}));
        QCOMPARE(first.value("99").stockTakeId, take.id);
        QCOMPARE(first.value("apple").countedQuantity, 8.0);
        // The server sends no variance here; it is counted less system, 8 - 10 = -2.
        QCOMPARE(first.value("apple").variance, -2.0);
        QCOMPARE(first.value("99").productName, QStringLiteral("Ghost"));
        QCOMPARE(first.value("99").systemQuantity, 3.0);
        QVERIFY(f.service->syncTimes().get(QStringLiteral("stock_takes")));

        // Without a kept time the next pull is a full one, which shows that even then a line that
        // is not listed stays.
        f.service->syncTimes().clearAll();
        // The id is now the text "7" and must match the take stored from the number 7. The empty
        // reference_number gives way to reference, the line for 99 is missing and product 6 is
        // new.
        f.stockTakes->items = {Json{{"id", "7"},
                                    {"reference_number", ""},
                                    {"reference", "ST-0100"},
                                    {"status", "completed"},
                                    {"items", Json::array({line(5, "", 10, 9), line(6, "Pear", 2, 2)})}}};
        f.pull("stock_take");

        QCOMPARE(f.rows(StockTakesTable::instance()).size(), 1);
        QCOMPARE(f.rows(StockTakesTable::instance()).first().status, QStringLiteral("completed"));
        QCOMPARE(f.rows(StockTakesTable::instance()).first().reference, QStringLiteral("ST-0100"));
        const QMap<QString, StockTakeItem> second = lines();
        QCOMPARE(second.keys(), (QStringList{"6", "99", "apple"}));
        // The same line id: the line was updated, not replaced.
        QCOMPARE(second.value("apple").id, first.value("apple").id);
        QCOMPARE(second.value("apple").countedQuantity, 9.0);
        // Worked out again from the new count: 9 - 10 = -1.
        QCOMPARE(second.value("apple").variance, -1.0);
        // The whole row is compared, so not a single column of the dropped line may have changed.
        QCOMPARE(second.value("99"), first.value("99"));
        QCOMPARE(second.value("6").productName, QStringLiteral("Pear"));
    }

    // Nothing listed, an answer that is no object or a failed request: the stock take pull
    // stores nothing, not even its sync time, and the full pull goes on.
    void stockTakeAnswersThatStoreNothing_data()
    {
        // The rows hold only the reply, since the outcome is the same for each: success, no rows
        // and no sync time.
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("empty list") << FakeReply::json(200, Json{{"stock_takes", Json::array()}});
        QTest::newRow("no list member") << FakeReply::json(200, Json{{"success", true}});
        QTest::newRow("a list, no object") << FakeReply::json(200, Json::array({Json{{"id", 1}}}));
        QTest::newRow("500") << FakeReply::json(500, {});
        QTest::newRow("404") << FakeReply::json(404, {{"message", "Not found"}});
    }

    void stockTakeAnswersThatStoreNothing()
    {
        QFETCH(FakeReply, reply);
        LedgerPullFixture f;
        f.server.route("GET", QStringLiteral("/stock-take/list"), reply);
        // Even the 500 counts as success here, unlike for vouchers, where the same answer fails
        // the pull.
        QVERIFY(runTask(f.service->pull(QStringLiteral("stock_take"))).succeeded());
        QVERIFY(f.rows(StockTakesTable::instance()).isEmpty());
        // With no time kept, the next pull is not narrowed to changes since a run that stored
        // nothing.
        QVERIFY(!f.service->syncTimes().get(QStringLiteral("stock_takes")));
    }

    // Answers that hold no types, such as a 404, a 403 or a page of text, pass with nothing
    // stored. A 500 or a value of the wrong kind fails the pull, and the elements before the bad
    // one stay. `stored` lists the server ids expected afterwards.
    void subscriptionAnswersTheServerMayGive_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("404") << FakeReply::json(404, {{"message", "Not found"}}) << false << QStringList();
        QTest::newRow("403") << FakeReply::json(403, {}) << false << QStringList();
        // The page starts with a line break and spaces, so it has to be recognised as HTML in
        // spite of leading white space.
        QTest::newRow("HTML page") << FakeReply::text(200, "\n  <!DOCTYPE html><html></html>", "text/html") << false
                                   << QStringList();
        QTest::newRow("text not JSON") << FakeReply::text(200, "maintenance") << false << QStringList();
        // An answer that is a bare list passes with nothing stored here; the voucher pull fails on
        // the same body.
        QTest::newRow("a list, no object")
            << FakeReply::json(200, Json::array({Json{{"id", 1}}})) << false << QStringList();
        // The body is sent as text, but it holds a JSON object and is read as one; its list is
        // found under "types".
        QTest::newRow("JSON as text") << FakeReply::text(200, R"({"types":[{"id":1,"name":"Water"}]})") << false
                                      << QStringList{"1"};
        QTest::newRow("no list member") << FakeReply::json(200, Json{{"success", true}}) << false << QStringList();
        // A missing list passes, but a list member that is there and holds text is a value of the
        // wrong kind and fails the pull.
        QTest::newRow("list member not a list")
            << FakeReply::json(200, Json{{"data", "none"}}) << true << QStringList();
        // Type 1 is stored, type 2 stops the pull because its amount is the text "5", and type 3
        // is never reached although it is well formed. A contact's balance may be text; this
        // amount may not.
        QTest::newRow("amount as text") << FakeReply::json(
            200,
            Json{{"data",
                  Json::array({Json{{"id", 1}, {"default_amount", 5}}, Json{{"id", 2}, {"default_amount", "5"}},
                               Json{{"id", 3}, {"default_amount", 6}}})}})
                                        << true << QStringList{"1"};
        // 1.5 is no whole number, and the only element fails on it, so nothing is stored.
        QTest::newRow("sort order not whole")
            << FakeReply::json(200, Json{{"data", Json::array({Json{{"id", 1}, {"sort_order", 1.5}}})}}) << true
            << QStringList();
        // The voucher pull skips such elements; this one stops at the 7, keeps type 1 and does not
        // reach type 3.
        QTest::newRow("element not an object")
            << FakeReply::json(200, Json{{"data", Json::array({Json{{"id", 1}}, 7, Json{{"id", 3}}})}}) << true
            << QStringList{"1"};
        QTest::newRow("500") << FakeReply::json(500, {}) << true << QStringList();
    }

    // Replaces the route of the types alone and pulls only them. The outcome and the stored rows
    // are checked apart, because a failed pull may have stored the elements before the failure.
    void subscriptionAnswersTheServerMayGive()
    {
        QFETCH(FakeReply, reply);
        QFETCH(bool, fails);
        QFETCH(QStringList, stored);
        LedgerPullFixture f;
        f.server.route("GET", QStringLiteral("/subscriptions/types"), reply);
        const auto outcome = runTask(f.service->pull(QStringLiteral("subscription_type")));
        QCOMPARE(!outcome.succeeded(), fails);
        QStringList serverIds;
        // A type without a server id would show as an empty text and so break the comparison, not
        // go unnoticed.
        for (const SubscriptionType &type : f.rows(f.db().subscriptionTypes()))
            serverIds.append(type.serverId.value_or(QString()));
        serverIds.sort();
        QCOMPARE(serverIds, stored);
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so the code moc generates for it has to
// be included after the class; without it the test's meta-object would be missing when linking.
LEDROVA_TEST_MAIN(TestLedgerPulls)
#include "tst_ledger_pulls.moc"
