// The payroll engine: a month's lines from the salaries and the attendance, in cents; the
// refusals; the steps from draft to paid and what each queues.

#include "features/hr/data/payroll_kind.h"
#include "features/hr/data/payroll_validation_exception.h"
#include "hr_fixture.h"
#include "shared/documents/document_rows.h"
#include "support/test_environment.h"

using namespace Qt::StringLiterals;
using Reason = PayrollValidationException::Reason;

namespace {

// March 2026 (with the spring change): Amal as in the worked example (base 3000, 500
// allowances, 200 deductions; 18 present, 1 late, 1 half day, 2 absent, 2 on leave), Badr's
// deductions beyond his pay, Cyrus absent one day of a base that does not divide by 30.
struct PayrollFixture : HrData
{
    // Salaries and attendance go straight into the store that HrData provides, so a test can
    // generate a payroll as soon as the fixture is built. The checks further down depend on these
    // exact figures: changing a salary or a day here shifts the expected net amounts and the total
    // of 4066.67.
    PayrollFixture()
    {
        waitForTask(salaries.create(amal, {.baseSalary = 3000, .allowances = 500, .deductions = 200}));
        waitForTask(salaries.create(badr, {.baseSalary = 1000, .allowances = 0, .deductions = 1200}));
        waitForTask(salaries.create(cyrus, {.baseSalary = 1000, .allowances = 0, .deductions = 0}));
        const QStringList amalsMonth = {u"present"_s, u"late"_s,  u"half_day"_s, u"absent"_s,
                                        u"absent"_s,  u"leave"_s, u"leave"_s};
        // Days 1 to 7 take their status from the list and days 8 to 24 fall back to present. That
        // gives 1 + 17 = 18 present days, beside one late, one half day, two absent and two on
        // leave.
        for (int day = 1; day <= 24; ++day)
            record(amal, QDate(2026, 3, day), day <= amalsMonth.size() ? amalsMonth.at(day - 1) : u"present"_s);
        // The server's copy of an absent day pulled beside the device's: one day still.
        addPulledAttendance(amal, QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::LocalTime), u"absent"_s, u"77"_s);
        // 29 March 2026 is the Sunday on which European clocks go forward. With the 1 April record
        // below it, this tests the month's end: counting both days would bring Cyrus down to
        // 933.33 instead of 966.67.
        record(cyrus, QDate(2026, 3, 29), u"absent"_s);
        record(cyrus, QDate(2026, 4, 1), u"absent"_s); // another month
    }

    // Dereferences the result without a check, so it is for lines known to exist and whose contact
    // has not been removed.
    PayrollItem lineOf(const QString &payrollId, const QString &contactId)
    {
        return *waitForTask(payrolls.getPayrollItem(payrollId, contactId));
    }

    Payroll payroll(const QString &id) { return *waitForTask(payrolls.getById(id)); }
};

// The call must throw PayrollValidationException with both this reason and this text; another
// exception type passes through to the caller. QFAIL and QCOMPARE return from this helper, not
// from the test that called it, so after a mismatch the test is marked failed but its later
// statements still run.
template <typename F> void expectRefusal(F &&call, Reason reason, const char *message)
{
    try {
        call();
        QFAIL("not refused");
    } catch (const PayrollValidationException &error) {
        QCOMPARE(error.reason(), reason);
        QCOMPARE(QString::fromUtf8(error.what()), u"PayrollValidationException: "_s + QLatin1StringView(message));
    }
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. Because Q_OBJECT stands in a source file, the generated .moc has to be included at the
// end.
class PayrollTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DaylightSavingZone> m_zone;

private Q_SLOTS:
    // Runs once before the first test, so the zone object outlives all the fixtures, whose dates
    // are built in local time. It is released in cleanupTestCase.
    void initTestCase() { m_zone = std::make_unique<DaylightSavingZone>(); }
    void cleanupTestCase() { m_zone.reset(); }

    // One single-digit and one two-digit month: 3 must be padded to 03, while 11 stays as it is.
    void references_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("reference");
        QTest::newRow("March") << 3 << u"PAY-2025-03"_s;
        QTest::newRow("November") << 11 << u"PAY-2025-11"_s;
    }

    void references()
    {
        QFETCH(int, month);
        QFETCH(QString, reference);
        QCOMPARE(PayrollRepository::referenceOf(month, 2025), reference);
    }

    void generationMakesOneLinePerConfigurationInCents()
    {
        PayrollFixture hr;
        const QString id = waitForTask(hr.payrolls.generatePayroll(3, 2026));

        const PayrollItem amal = hr.lineOf(id, HrData::amal);
        // 18 present + 1 late + 1 half day: a half day counts as a whole day worked, and leave
        // counts neither as worked nor as absent.
        QCOMPARE(amal.daysWorked, 20);
        // Three absent records exist for Amal, two of them on 4 March. Counting records instead of
        // days would give 3 here and a net of 3000.
        QCOMPARE(amal.daysAbsent, 2);
        // 3000 + 500 - 200 = 3300, less two absent days at 3000 / 30 = 100 each. The half day and
        // the leave cost nothing.
        QCOMPARE(amal.netSalary, 3100.0);
        QCOMPARE(amal.baseSalary, 3000.0);
        QCOMPARE(amal.allowances, 500.0);
        QCOMPARE(amal.deductions, 200.0);
        QCOMPARE(amal.status, u"pending"_s);
        QCOMPARE(hr.lineOf(id, HrData::badr).netSalary, 0.0);     // floored
        QCOMPARE(hr.lineOf(id, HrData::cyrus).netSalary, 966.67); // 1000 - 33.333...
        // No day worked, yet nearly full pay: the net starts from the salary terms and loses
        // absent days, it is not built up from days present.
        QCOMPARE(hr.lineOf(id, HrData::cyrus).daysWorked, 0);

        const Payroll payroll = hr.payroll(id);
        QCOMPARE(payroll.reference, u"PAY-2026-03"_s);
        QCOMPARE(payroll.status, u"draft"_s);
        // 3100 + 0 + 966.67. Badr's line enters as its floored 0; his raw -200 would pull the
        // total down to 3866.67. QCOMPARE allows doubles only a tiny relative difference, so an
        // amount not rounded to cents would fail.
        QCOMPARE(payroll.totalAmount, 4066.67);
        QCOMPARE(payroll.synced, false);

        const SyncQueueData row = hr.queued().constLast();
        QCOMPARE(row.entityType, u"payroll"_s);
        QCOMPARE(row.method, u"POST"_s);
        QCOMPARE(row.endpoint, u"/hr/payroll/generate"_s);
        // The body names the period and the local id but carries no lines or amounts.
        QCOMPARE(row.payload, expectedJson("{'local_id':'<ID>','reference':'PAY-2026-03','month':3,'year':2026}", id));
    }

    void aMonthWithoutAttendancePaysTheTerms()
    {
        PayrollFixture hr;
        const QString id = waitForTask(hr.payrolls.generatePayroll(6, 2026));
        const PayrollItem amal = hr.lineOf(id, HrData::amal);
        QCOMPARE(amal.daysWorked, 0);
        QCOMPARE(amal.daysAbsent, 0);
        // 3000 + 500 - 200 with nothing taken off: days without a record are not treated as
        // absences.
        QCOMPARE(amal.netSalary, 3300.0);
    }

    void refusals()
    {
        // Plain HrData, since the first refusal needs a store without any salary.
        HrData hr;
        expectRefusal([&] { waitForTask(hr.payrolls.generatePayroll(3, 2026)); }, Reason::NoActiveSalaries,
                      "No active salary configurations found");
        waitForTask(hr.salaries.create(HrData::amal, {.baseSalary = 100}));
        const QString id = waitForTask(hr.payrolls.generatePayroll(3, 2026));
        // Taken after the successful generation, so the count at the end shows what the later
        // calls add.
        const qsizetype queued = hr.queued().size();
        expectRefusal([&] { waitForTask(hr.payrolls.generatePayroll(3, 2026)); }, Reason::AlreadyExists,
                      "Payroll already exists for this period");
        expectRefusal([&] { waitForTask(hr.payrollWriter.apply(u"no-such-payroll"_s, payrollkind::approveAction)); },
                      Reason::NotFound, "Payroll not found");
        waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        expectRefusal([&] { waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction)); }, Reason::NotDraft,
                      "Only draft payrolls can be approved");
        // The one new row is the approval that succeeded; the three refused calls since the
        // baseline queued nothing. The single payroll row below shows that the repeated generation
        // stored nothing either.
        QCOMPARE(hr.queued().size(), queued + 1);
        QCOMPARE(hr.rows(PayrollsTable::instance()).size(), 1);
    }

    // Approve, pay one line (the payroll stays), then all; each change queued with the
    // row's id in its path and body, the server's once it has one.
    void fromDraftToPaid_data()
    {
        QTest::addColumn<bool>("pushed");
        QTest::newRow("before the generation was pushed") << false;
        QTest::newRow("after it was pushed") << true;
    }

    void fromDraftToPaid()
    {
        QFETCH(bool, pushed);
        PayrollFixture hr;
        const QString id = waitForTask(hr.payrolls.generatePayroll(3, 2026));
        const PayrollItem amal = hr.lineOf(id, HrData::amal);
        if (pushed) {
            // Imitates the state after a push by giving the payroll and Amal's line their server
            // ids. Badr's and Cyrus's lines keep none.
            waitForTask(hr.db.run([id, line = amal.id](db::Connection &c) {
                PayrollsCompanion payroll;
                payroll.serverId = u"300"_s;
                c.updateRowById(PayrollsTable::instance(), id, payroll);
                PayrollItemsCompanion item;
                item.serverId = u"301"_s;
                c.updateRowById(PayrollItemsTable::instance(), line, item);
            }));
        }
        const QString payrollPathId = pushed ? u"300"_s : id;
        const QString linePathId = pushed ? u"301"_s : amal.id;

        waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        QCOMPARE(hr.payroll(id).status, u"approved"_s);
        SyncQueueData row = hr.queued().constLast();
        QCOMPARE(row.method, u"PUT"_s);
        QCOMPARE(row.endpoint, u"/hr/payroll/list/%1/approve"_s.arg(payrollPathId));
        QCOMPARE(row.payload, u"{\"id\":\"%1\",\"status\":\"approved\"}"_s.arg(payrollPathId));

        // Takes the local id in both runs; the server's id shows up just in the queued path and
        // body.
        waitForTask(hr.payrolls.markItemPaid(amal.id));
        QCOMPARE(hr.lineOf(id, HrData::amal).status, u"paid"_s);
        // Badr's and Cyrus's lines are still pending, so the payroll does not move to paid yet.
        QCOMPARE(hr.payroll(id).status, u"approved"_s);
        row = hr.queued().constLast();
        QCOMPARE(row.entityType, u"payroll_item"_s);
        // The queue row still points at the local id even when its path and body use the server's.
        QCOMPARE(row.entityId, amal.id);
        QCOMPARE(row.endpoint, u"/hr/payroll/pay/"_s + linePathId);
        QCOMPARE(row.payload, u"{\"id\":\"%1\",\"status\":\"paid\"}"_s.arg(linePathId));

        // Amal's line is already paid at this point, which must not stop the rest from being paid.
        waitForTask(hr.payrollWriter.apply(id, payrollkind::payAllAction));
        QCOMPARE(hr.payroll(id).status, u"paid"_s);
        for (const PayrollItem &line : hr.rows(PayrollItemsTable::instance()))
            QCOMPARE(line.status, u"paid"_s);
        // The newest row is for the payroll as a whole, with no row per line queued after it.
        row = hr.queued().constLast();
        QCOMPARE(row.entityType, u"payroll"_s);
        QCOMPARE(row.endpoint, u"/hr/payroll/pay/%1/all"_s.arg(payrollPathId));
        QCOMPARE(row.payload, u"{\"id\":\"%1\",\"status\":\"paid\"}"_s.arg(payrollPathId));
    }

    // Only an approved payroll is paid, whoever asks: a draft's line or the whole draft is
    // refused with nothing written; the approved one is paid once its last line is.
    void onlyAnApprovedPayrollIsPaid()
    {
        // A single salary gives a payroll of one line, so paying that line is also paying the last
        // one.
        HrData hr;
        waitForTask(hr.salaries.create(HrData::amal, {.baseSalary = 100}));
        const QString id = waitForTask(hr.payrolls.generatePayroll(3, 2026));
        const QString line = waitForTask(hr.payrolls.getPayrollItem(id, HrData::amal))->id;
        const qsizetype queued = hr.queued().size();
        expectRefusal([&] { waitForTask(hr.payrolls.markItemPaid(line)); }, Reason::NotApproved,
                      "Only approved payrolls can be paid");
        expectRefusal([&] { waitForTask(hr.payrollWriter.apply(id, payrollkind::payAllAction)); }, Reason::NotApproved,
                      "Only approved payrolls can be paid");
        expectRefusal([&] { waitForTask(hr.payrollWriter.apply(u"no-such-payroll"_s, payrollkind::payAllAction)); },
                      Reason::NotFound, "Payroll not found");
        QCOMPARE(waitForTask(hr.payrolls.getById(id))->status, u"draft"_s);
        QCOMPARE(waitForTask(hr.payrolls.getPayrollItem(id, HrData::amal))->status, u"pending"_s);
        // Covers all three refusals above: none of them left a row in the queue.
        QCOMPARE(hr.queued().size(), queued);

        waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction));
        waitForTask(hr.payrolls.markItemPaid(line));
        // No pay-all call was made: paying the only line moved the payroll to paid by itself.
        QCOMPARE(waitForTask(hr.payrolls.getById(id))->status, u"paid"_s);
        QCOMPARE(hr.queued().size(), queued + 2); // the approval and the line's payment only
        expectRefusal([&] { waitForTask(hr.payrollWriter.apply(id, payrollkind::approveAction)); }, Reason::NotDraft,
                      "Only draft payrolls can be approved");
    }

    void aLineOfADeletedEmployeeCountsButIsNotListed()
    {
        PayrollFixture hr;
        // The contacts go before the generation, but their salaries still produce lines.
        hr.removeContact(HrData::badr);
        hr.removeContact(HrData::cyrus);
        const QString id = waitForTask(hr.payrolls.generatePayroll(3, 2026));
        // The same total as with everyone present, so Cyrus's 966.67 is still in it, although the
        // listing below returns Amal alone.
        QCOMPARE(hr.payroll(id).totalAmount, 4066.67);
        const auto lines = waitForTask(hr.db.run([id](db::Connection &c) { return PayrollRepository::items(c, id); }));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().employeeName, u"Amal"_s);
    }

    void theListIsNewestPeriodFirst()
    {
        HrData hr;
        waitForTask(hr.salaries.create(HrData::amal, {.baseSalary = 100}));
        // Generated out of order on purpose: newest created first would put 2024-11 on top, and
        // sorting by month alone would put 2024-12 there. Only year and then month, both
        // descending, gives the expected list.
        waitForTask(hr.payrolls.generatePayroll(12, 2024));
        waitForTask(hr.payrolls.generatePayroll(1, 2025));
        waitForTask(hr.payrolls.generatePayroll(11, 2024));
        // As the payroll list reads them.
        const documentrows::Keyed listed = waitForTask(hr.db.run(
            [](db::Connection &c) { return documentrows::headers(c, payrollkind::kind(), {}, {}, std::nullopt, 50); }));
        QStringList references;
        for (const documentrows::Row &row : listed.rows.values)
            references << row.value(listed.rows.column(u"reference"_s)).toString();
        QCOMPARE(references, (QStringList{u"PAY-2025-01"_s, u"PAY-2024-12"_s, u"PAY-2024-11"_s}));
    }
};

LEDROVA_TEST_MAIN(PayrollTest)
#include "tst_payroll.moc"
