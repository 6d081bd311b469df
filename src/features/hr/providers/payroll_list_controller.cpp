/*
 * Generates a month's payroll and hands its id to QML. generate() starts generateTask(), which
 * runs the repository call through runSave() and emits generated with the new id once that
 * succeeded.
 */
#include "features/hr/providers/payroll_list_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/data/payroll_validation_exception.h"
#include "features/hr/hr_module.h"

#include <memory>

namespace {

// The id leaves through a shared pointer because the task itself returns nothing; the coroutine's
// own copy of the pointer keeps the string alive while it runs.
QCoro::Task<> generateInto(PayrollRepository &payrolls, int month, int year, std::shared_ptr<QString> id)
{
    *id = co_await payrolls.generatePayroll(month, year);
}

} // namespace

PayrollListController::PayrollListController(QObject *parent, AppScope *scope) : FormController(parent, scope) { }

QDate PayrollListController::today() const
{
    // Local time decides the month: 22:30 UTC on 31 January is already 1 February at UTC+3.
    return scope().clock().now().toLocalTime().date();
}

void PayrollListController::generate(int month, int year)
{
    generateTask(month, year);
}

QCoro::Task<> PayrollListController::generateTask(int month, int year)
{
    if (saving())
        co_return;
    const QPointer<PayrollListController> self(this);
    const auto id = std::make_shared<QString>();
    const bool done = co_await runSave(generateInto(scope().module<HrModule>().payrollRepository(), month, year, id));
    if (done && self)
        Q_EMIT self->generated(*id);
}

QString PayrollListController::failureText(const std::exception &error) const
{
    // Only AlreadyExists gets its own text; other failures take the base's.
    const auto *refused = dynamic_cast<const PayrollValidationException *>(&error);
    if (refused && refused->reason() == PayrollValidationException::Reason::AlreadyExists)
        return tr("Payroll already exists for this period");
    return FormController::failureText(error);
}
