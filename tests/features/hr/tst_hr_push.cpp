// HR changes pushed through the tenant API: changes made before their creation was pushed
// go out once it has a server id, to the server's row, and the server holds each once.

#include "core/api/http_fixture.h"
#include "core/sync/sync_engine.h"
#include "features/hr/hr_module.h"
#include "hr_fixture.h"
#include "support/test_environment.h"
#include "tenant_server/demo_shop.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_store.h"

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {
// JSON compared as text: QCOMPARE cannot take JSON values.
QString text(const Json &value)
{
    // Text keeps a number's kind: 3100.0 dumps as 3100.0 but the integer 3100 as 3100, and a
    // string keeps its quotes. An expected value must therefore have the kind the server stores.
    return QString::fromStdString(value.dump());
}

// A device signed in to the tenant API, which knows the employee Amal; the device holds her
// with the server's id.
struct HrTenant
{
    // The members' order matters: api is built from store, so store has to be declared before it.
    HttpFixture device;
    TenantStore store;
    TenantApi api{store, DemoShop::account(u"hr@ledrova.test"_s, u"secret"_s)};
    qint64 employee = 0;

    // The clock's closure holds this, so a tenant has to stay where it was built. The token comes
    // from the same store that the API answers from, and the contact's row is awaited, so a test
    // can record for Amal as soon as the constructor returns.
    HrTenant()
    {
        store.setClock([this] { return device.test->clock().now(); });
        DemoShop::addChart(store); // the accounts a paid payroll is booked to
        api.serve(device.server);
        // The id the store gives her is kept twice: as text in the device's serverId, and as the
        // number expected later in a salary's admin_id.
        employee = store.insert(u"contacts"_s, Json{{"name", "Amal"}, {"is_employee", true}});
        device.signIn(store.issueToken());
        waitForTask(device.scope().appDatabase().run([id = employee](db::Connection &c) {
            ContactsCompanion row = ContactsCompanion::insert({.id = HrData::amal, .name = u"Amal"_s});
            row.serverId = QString::number(id);
            row.isEmployee = true;
            c.into(ContactsTable::instance()).insert(row);
        }));
    }
};
} // namespace

class HrPushTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesBeforeTheirCreationReachTheServerOnce()
    {
        HrTenant tenant;
        HttpFixture &device = tenant.device;
        TenantStore &store = tenant.store;
        const qint64 employee = tenant.employee;
        AppScope &scope = device.scope();
        HrModule &hr = scope.module<HrModule>();
        const QDate day(2026, 3, 5);
        const QString attendanceId = waitForTask(hr.attendanceRepository().recordAttendance(
            {.contactId = HrData::amal, .day = day, .status = u"present"_s}));
        // The same contact and day again: this changes the first record, so the tenant must end
        // with one attendance, late, and not two.
        waitForTask(
            hr.attendanceRepository().recordAttendance({.contactId = HrData::amal, .day = day, .status = u"late"_s}));
        const QString salaryId = waitForTask(hr.salaryRepository().create(HrData::amal, {.baseSalary = 3000}));
        // Generation comes after this change, so the payroll's line is made from 3100 + 100 =
        // 3200.
        waitForTask(hr.salaryRepository().update(salaryId, {.baseSalary = 3100, .allowances = 100}));
        const QString payrollId = waitForTask(hr.payrollRepository().generatePayroll(3, 2026));
        waitForTask(scope.documents().writer(payrollkind::entityType).apply(payrollId, payrollkind::approveAction));
        const PayrollItem line = *waitForTask(hr.payrollRepository().getPayrollItem(payrollId, HrData::amal));
        // The payroll holds one line, so paying it pays the payroll as well.
        waitForTask(hr.payrollRepository().markItemPaid(line.id));

        // Counts the queue's rows in any state but completed, so a failed row counts as much as a
        // waiting one.
        const auto unsettled = [&scope] {
            const QList<SyncQueueData> rows = waitForTask(scope.syncQueueDao().getAll());
            return std::count_if(rows.begin(), rows.end(),
                                 [](const SyncQueueData &row) { return row.status != SyncQueueDao::completed; });
        };
        // A change can depend on the server id that an earlier push brings back, so one run may
        // not be enough. Four is the limit: a queue that does not settle ends the loop and fails
        // the check below.
        for (int run = 0; run < 4 && unsettled() > 0; ++run)
            waitForTask(scope.syncEngine().pushPending());
        QCOMPARE(unsettled(), qsizetype(0));

        // Every request named the server's rows.
        for (const RecordedRequest &request : device.server.requests()) {
            // Looks at the path alone; a local id inside a request's body would not be noticed
            // here.
            for (const QString &localId : {attendanceId, salaryId, payrollId, line.id})
                QVERIFY2(!request.path.contains(localId), qPrintable(request.path));
        }
        const auto &attendances = store.items(u"attendances"_s);
        QCOMPARE(attendances.size(), size_t(1));
        // The store's items are pairs of server id and JSON. A missing field is read as null,
        // which fails the comparison instead of throwing.
        QCOMPARE(text(attendances.begin()->second.value("status", Json())), text(Json("late")));
        const auto &salaries = store.items(u"employee_salaries"_s);
        QCOMPARE(salaries.size(), size_t(1));
        QCOMPARE(text(salaries.begin()->second.value("basic_salary", Json())), text(Json(3100.0)));
        QCOMPARE(text(salaries.begin()->second.value("admin_id", Json())), text(Json(employee)));
        const auto &payrolls = store.items(u"payrolls"_s);
        QCOMPARE(payrolls.size(), size_t(1));
        // Approved, then paid with its one line.
        QCOMPARE(text(payrolls.begin()->second.value("status", Json())), text(Json("paid")));
        const QString serverPayroll = QString::number(payrolls.begin()->first);
        QCOMPARE(device.server.requestsTo(u"/hr/payroll/list/%1/approve"_s.arg(serverPayroll)).size(), 1);
        const auto &lines = store.items(u"payroll_items"_s);
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(text(lines.begin()->second.value("status", Json())), text(Json("paid")));
        // The late day counts as worked, and no absence is taken off the 3200 below.
        QCOMPARE(text(lines.begin()->second.value("days_worked", Json())), text(Json(1)));
        QCOMPARE(text(lines.begin()->second.value("net_salary", Json())), text(Json(3200.0)));

        // The device holds the server's ids.
        const auto payroll = waitForTask(hr.payrollRepository().getById(payrollId));
        // Compared as an optional, so a payroll still without a server id fails the check instead
        // of being dereferenced.
        QCOMPARE(payroll->serverId, std::optional(QString::number(payrolls.begin()->first)));
        const auto paidLine = waitForTask(hr.payrollRepository().getPayrollItem(payrollId, HrData::amal));
        QCOMPARE(paidLine->serverId, std::optional(QString::number(lines.begin()->first)));
        QVERIFY(paidLine->synced);
    }

    // A configuration deleted while its creation is on its way: its deletion named the local
    // id, and the creation's answer gives it the server's, so the tenant deletes it too.
    void aSalaryDeletedWhileItsCreationIsSentGoesOnTheTenantToo()
    {
        HrTenant tenant;
        AppScope &scope = tenant.device.scope();
        SalaryRepository &salaries = scope.module<HrModule>().salaryRepository();
        const QString salaryId = waitForTask(salaries.create(HrData::amal, {.baseSalary = 3000}));
        std::optional<TenantHttpServer::Release> held;
        // With a gate set, the server hands over the release of its answer instead of answering.
        // Keeping it in held leaves the push waiting for as long as the test needs.
        tenant.device.server.setAnswerGate([&held](TenantHttpServer::Release release) { held = std::move(release); });
        auto push = scope.syncEngine().pushPending();
        QVERIFY(QTest::qWaitFor([&] { return held.has_value(); }));
        // The tenant has stored the salary although the device has not heard so yet: this is the
        // moment the deletion has to fall into.
        QCOMPARE(tenant.store.items(u"employee_salaries"_s).size(), size_t(1));
        waitForTask(salaries.remove(salaryId));
        // The gate goes before the held answer is released; otherwise the answers that follow
        // would be held too, and nobody would release them.
        tenant.device.server.setAnswerGate({});
        (*held)(true);
        waitForTask(std::move(push));
        // The first push was under way when the deletion was made, so a second one carries
        // whatever it left in the queue.
        waitForTask(scope.syncEngine().pushPending());

        QCOMPARE(tenant.store.items(u"employee_salaries"_s).size(), size_t(0));
        for (const SyncQueueData &row : waitForTask(scope.syncQueueDao().getAll()))
            QCOMPARE(row.status, SyncQueueDao::completed);
        for (const RecordedRequest &request : tenant.device.server.requests())
            QVERIFY2(!request.path.contains(salaryId), qPrintable(request.path));
    }
};

LEDROVA_TEST_MAIN(HrPushTest)
#include "tst_hr_push.moc"
