/*
 * Checks how FormController ends a save or a read: the result of the task, the saving flag, the
 * failure text and the signals. TestForm passes made-up work to runSave() and readRecord(). Its
 * write() waits for the event loop, so a test can look at the form, or delete it, between the
 * start of a save and its end; waitForTask() then lets the save finish.
 */
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/app_error.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <qcoro/qcorotimer.h>

#include <QSignalSpy>
#include <QTimer>

namespace {

// A write that ends on the next event-loop turn, failing with `error` when one is given.
QCoro::Task<> write(std::optional<AppError> error)
{
    QTimer timer;
    timer.setSingleShot(true);
    // A zero timeout still needs the event loop, so the caller gets its task back while the write
    // is pending.
    timer.start(0);
    co_await timer;
    // Thrown after the wait, so the error reaches runSave() through the awaited task and not at
    // the call.
    if (error)
        throw *error;
}

class TestForm : public FormController
{
public:
    using FormController::FormController;
    using FormController::OnSuccess;

    QCoro::Task<bool> save(std::optional<AppError> error, OnSuccess onSuccess = OnSuccess::Report)
    {
        return runSave(write(std::move(error)), onSuccess);
    }
    QCoro::Task<std::optional<int>> read(std::optional<int> record)
    {
        return readRecord(readOf(record), QStringLiteral("Not found"));
    }

private:
    // Has nothing to wait for: the record, or its absence, is the immediate answer.
    static QCoro::Task<std::optional<int>> readOf(std::optional<int> record) { co_return record; }
};

} // namespace

// The one ending of every form's save and read.
class TestFormController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureInActiveLanguageThenClearedBySuccess()
    {
        TestScope test;
        // Chosen before the save fails, so the second text of AppError is the one expected below.
        test.scope().locale().setLocale(QStringLiteral("ar"));
        TestForm form(nullptr, &test.scope());
        QSignalSpy saved(&form, &FormController::saved);
        QSignalSpy failed(&form, &FormController::failed);

        QCoro::Task<bool> failing = form.save(AppError(QStringLiteral("Refused"), QStringLiteral("مرفوض")));
        // Must be checked before waitForTask() runs the loop, which would end the save.
        QVERIFY(form.saving());
        QVERIFY(!waitForTask(std::move(failing)));
        QVERIFY(!form.saving());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("مرفوض"));
        QCOMPARE(form.failure(), QStringLiteral("مرفوض"));
        QCOMPARE(saved.size(), 0);

        // A second save on the same form, so that there is an old failure text to clear.
        QVERIFY(waitForTask(form.save(std::nullopt)));
        QVERIFY(!form.saving());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(form.failure(), QString());
    }

    // With StayBusy the task still gives true; only the flag and the missing signal differ from a
    // reported success.
    void stayBusyKeepsTheFlagAndReportsNothing()
    {
        TestScope test;
        TestForm form;
        QSignalSpy saved(&form, &FormController::saved);
        QVERIFY(waitForTask(form.save(std::nullopt, TestForm::OnSuccess::StayBusy)));
        QVERIFY(form.saving());
        QCOMPARE(saved.size(), 0);
    }

    void aFormGoneMeanwhileHearsNothing()
    {
        TestScope test;
        auto *form = new TestForm;
        QCoro::Task<bool> saving = form->save(AppError(QStringLiteral("Refused"), QStringLiteral("مرفوض")));
        // The write is still waiting for its timer here, so the save resumes with its form gone.
        // It has to end with false without touching the form.
        delete form;
        QVERIFY(!waitForTask(std::move(saving)));
    }

    void readFailsWithTheFormsOwnTextWhenNothingIsFound()
    {
        TestScope test;
        TestForm form;
        QSignalSpy failed(&form, &FormController::failed);
        // A found record passes through unchanged; the empty one after it fails once, with the
        // text given to readRecord().
        QCOMPARE(waitForTask(form.read(7)), std::optional<int>(7));
        QCOMPARE(failed.size(), 0);
        QCOMPARE(waitForTask(form.read(std::nullopt)), std::nullopt);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(form.failure(), QStringLiteral("Not found"));
        QVERIFY(!form.loaded()); // the form sets it once it shows what it read
    }
};

LEDROVA_TEST_MAIN(TestFormController)
#include "tst_form_controller.moc"
