// Salary configurations: one per employee, the payloads of each change and the list.

#include "core/sync/record_gone.h"
#include "features/hr/data/salary_validation_exception.h"
#include "features/hr/providers/salary_form_controller.h"
#include "hr_fixture.h"
#include "support/bare_database.h"
#include "support/test_environment.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
// These figures are also spelled out in the payload that createQueuesTheEmployee expects, so a
// change here must be made there as well.
const SalaryTerms terms{.baseSalary = 3000.0, .allowances = 500.0, .deductions = 0.0, .paymentFrequency = u"monthly"_s};
}

// Each test builds its own HrData or BareDatabase, so its rows and queue counts are its own. Calls
// to the repository return tasks, and waitForTask lets one finish before the next step reads what
// it stored or queued.
class SalariesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The adminId column holds raw JSON with its own quotes, because the expected payload puts it
    // in unquoted: 17 must go out as a number, "emp-b" as a string.
    void createQueuesTheEmployee_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("adminId");
        QTest::newRow("server id a number") << HrData::amal << u"17"_s;
        QTest::newRow("server id a text") << HrData::badr << u"\"emp-b\""_s;
        QTest::newRow("never pushed: the local id") << HrData::cyrus << u"\"c-cyrus\""_s;
    }

    // The payload is compared as text, so the order of the keys and the form of the numbers
    // (3000.0, not 3000) are part of what is checked.
    void createQueuesTheEmployee()
    {
        QFETCH(QString, employee);
        QFETCH(QString, adminId);
        HrData hr;
        const QString id = waitForTask(hr.salaries.create(employee, terms));
        const SyncQueueData row = hr.queued().constLast();
        QCOMPARE(row.entityType, u"employee_salary"_s);
        QCOMPARE(row.method, u"POST"_s);
        QCOMPARE(row.endpoint, u"/hr/salary/store"_s);
        // The two-argument arg() fills both places in one pass, so nothing inside the id can be
        // taken for a placeholder.
        QCOMPARE(row.payload,
                 u"{\"local_id\":\"%1\",\"admin_id\":%2,\"basic_salary\":3000.0,\"allowances\":500.0,"
                 "\"deductions\":0.0,\"payment_frequency\":\"monthly\"}"_s.arg(id, adminId));
        const auto stored = waitForTask(hr.salaries.getByEmployee(employee));
        QVERIFY(stored && stored->active && !stored->synced);
    }

    // An inactive configuration blocks a second one just as an active one does, so both rows
    // expect the same refusal.
    void aSecondConfigurationIsRefused_data()
    {
        QTest::addColumn<bool>("firstActive");
        QTest::newRow("the first active") << true;
        QTest::newRow("the first inactive") << false;
    }

    void aSecondConfigurationIsRefused()
    {
        QFETCH(bool, firstActive);
        HrData hr;
        const QString first = waitForTask(hr.salaries.create(HrData::amal, terms));
        // The name fits the second row alone: in the first one this writes active = true. The flag
        // goes straight into the table, past the repository.
        EmployeeSalariesCompanion inactive;
        inactive.active = firstActive;
        waitForTask(hr.db.updateRow(EmployeeSalariesTable::instance(), first, inactive));
        // Counted after the first create, so the comparison at the end shows that the refused one
        // queued nothing.
        const qsizetype queued = hr.queued().size();
        try {
            waitForTask(hr.salaries.create(HrData::amal, terms));
            QFAIL("a second configuration was stored");
        } catch (const SalaryValidationException &error) {
            // what() carries the class name before the message; theFormAlone expects the same
            // words without it.
            QCOMPARE(QString::fromUtf8(error.what()),
                     u"SalaryValidationException: Salary configuration already exists for this employee"_s);
            QVERIFY(!error.messageAr().isEmpty());
        }
        QCOMPARE(hr.rows(EmployeeSalariesTable::instance()).size(), 1);
        QCOMPARE(hr.queued().size(), queued);
    }

    // The form built with its repository alone: an amount that is no number saves nothing;
    // terms typed in Arabic-Indic digits are stored with their queue row; a second
    // configuration of the employee is refused in the form's words.
    void theFormAlone()
    {
        BareDatabase bare;
        // This database has no employee from HrData, so the contact is inserted by hand.
        bare.sql(u"INSERT INTO contacts (id, name, is_employee) VALUES ('amal', 'Amal', 1)"_s);
        SalaryRepository salaries(bare.db, bare.queue, bare.clock);
        // Declared after the repository it is given, and so destroyed before it.
        SalaryFormController form(salaries, nullptr);
        QSignalSpy saved(&form, &SalaryFormController::saved);
        // The empty first argument asks for a new configuration. The fault is "abc", not the empty
        // amount beside it: the next save also leaves an amount empty and goes through.
        waitForTask(form.saveTask(QString(), u"amal"_s, u"3000"_s, QString(), u"abc"_s, u"monthly"_s));
        QCOMPARE(saved.size(), 0);
        waitForTask(form.saveTask(QString(), u"amal"_s, u"٣٠٠٠"_s, u"500.5"_s, QString(), u"weekly"_s));
        QCOMPARE(saved.size(), 1);
        const QList<EmployeeSalary> stored = bare.rows(EmployeeSalariesTable::instance());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().baseSalary, 3000.0);
        QCOMPARE(stored.first().allowances, 500.5);
        QCOMPARE(stored.first().paymentFrequency, u"weekly"_s);
        // One row for two attempts: the rejected one left nothing in the queue.
        QCOMPARE(bare.queued().size(), 1);

        // A new controller knows nothing of the earlier save, so the refusal comes from the stored
        // row.
        SalaryFormController again(salaries, nullptr);
        waitForTask(again.saveTask(QString(), u"amal"_s, u"100"_s, QString(), QString(), u"monthly"_s));
        QCOMPARE(again.failure(), u"Salary configuration already exists for this employee"_s);
        QCOMPARE(bare.rows(EmployeeSalariesTable::instance()).size(), 1);
    }

    // An empty server id stands for a configuration the server has not numbered yet; the local id
    // then takes its place.
    void updateSendsTheTermsAndNeverTheActiveFlag_data()
    {
        QTest::addColumn<std::optional<QString>>("serverId");
        QTest::newRow("pushed") << std::optional(u"88"_s);
        QTest::newRow("not pushed yet") << std::optional<QString>();
    }

    void updateSendsTheTermsAndNeverTheActiveFlag()
    {
        QFETCH(std::optional<QString>, serverId);
        HrData hr;
        const QString id = waitForTask(hr.salaries.create(HrData::amal, terms));
        // Written straight to the table to set up the state before the update, so the queue row
        // read later is the update's.
        EmployeeSalariesCompanion row;
        row.serverId = serverId;
        row.active = false; // as a pull may leave it
        waitForTask(hr.db.updateRow(EmployeeSalariesTable::instance(), id, row));
        waitForTask(hr.salaries.update(
            id, {.baseSalary = 3200.0, .allowances = 0.0, .deductions = 50.5, .paymentFrequency = u"weekly"_s}));
        // With server id 88 the path ends in /88 and the payload's id is "88"; without one, both
        // carry the local id.
        const QString pathId = serverId.value_or(id);
        const SyncQueueData queued = hr.queued().constLast();
        QCOMPARE(queued.method, u"PUT"_s);
        // The queue row itself keeps the local id, even when the path names the server's.
        QCOMPARE(queued.entityId, id);
        QCOMPARE(queued.endpoint, u"/hr/salary/store/"_s + pathId);
        // The row holds active = false, yet the payload says null.
        QCOMPARE(queued.payload,
                 u"{\"id\":\"%1\",\"basic_salary\":3200.0,\"allowances\":0.0,\"deductions\":50.5,"
                 "\"payment_frequency\":\"weekly\",\"active\":null}"_s.arg(pathId));
        const auto stored = waitForTask(hr.salaries.getById(id));
        QCOMPARE(stored->baseSalary, 3200.0);
        // The update leaves the flag and the employee as they were and changes the terms alone.
        QCOMPARE(stored->active, false);
        QCOMPARE(stored->contactId, HrData::amal);

        const qsizetype queuedRows = hr.queued().size();
        // One no longer on the device (a form left open on it) is refused, and tells nobody.
        QVERIFY_THROWS_EXCEPTION(RecordGoneException, waitForTask(hr.salaries.update(u"no-such-salary"_s, terms)));
        QCOMPARE(hr.queued().size(), queuedRows);
    }

    void deletion()
    {
        HrData hr;
        // Pushed: the server is told.
        const QString pushed = waitForTask(hr.salaries.create(HrData::amal, terms));
        // A server id is what makes this row count as pushed, so its removal is sent as a DELETE
        // with that id.
        EmployeeSalariesCompanion row;
        row.serverId = u"88"_s;
        waitForTask(hr.db.updateRow(EmployeeSalariesTable::instance(), pushed, row));
        waitForTask(hr.salaries.remove(pushed));
        QCOMPARE(hr.queued().constLast().method, u"DELETE"_s);
        QCOMPARE(hr.queued().constLast().endpoint, u"/hr/salary/store/88"_s);
        QCOMPARE(hr.queued().constLast().payload, u"{\"id\":\"88\"}"_s);

        // Never pushed: its creation and change are withdrawn and nothing goes out.
        const qsizetype before = hr.queued().size();
        // The count was taken before this create, so an equal count at the end means that both
        // queued rows are gone and no DELETE was added.
        const QString local = waitForTask(hr.salaries.create(HrData::badr, terms));
        waitForTask(hr.salaries.update(local, terms));
        waitForTask(hr.salaries.remove(local));
        QCOMPARE(hr.queued().size(), before);
        QVERIFY(hr.rows(EmployeeSalariesTable::instance()).isEmpty());
    }

    // Created as Cyrus, Amal, Badr, so the expected order cannot come from the order of insertion.
    // Removing Badr's contact takes him off the list, while his salary row stays: two names, three
    // rows.
    void theListIsByEmployeeName()
    {
        HrData hr;
        waitForTask(hr.salaries.create(HrData::cyrus, terms));
        waitForTask(hr.salaries.create(HrData::amal, terms));
        waitForTask(hr.salaries.create(HrData::badr, terms));
        hr.removeContact(HrData::badr);
        const auto list = waitForTask(hr.db.run(&SalaryRepository::all));
        QStringList names;
        for (const SalaryWithEmployee &line : list)
            names << line.employeeName;
        QCOMPARE(names, (QStringList{u"Amal"_s, u"Cyrus"_s}));
        QCOMPARE(hr.rows(EmployeeSalariesTable::instance()).size(), 3);
    }
};

// Q_OBJECT sits in a class declared in this source file, so the generated .moc has to be included
// after it.
LEDROVA_TEST_MAIN(SalariesTest)
#include "tst_salaries.moc"
