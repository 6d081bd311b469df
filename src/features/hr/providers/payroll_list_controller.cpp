#include "features/hr/providers/payroll_list_controller.h"

#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/data/payroll_validation_exception.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/hr_period.h"
#include "features/hr/providers/hr_row_model.h"

#include <memory>

namespace {

QCoro::Task<> generateInto(PayrollRepository &payrolls, int month, int year, std::shared_ptr<QString> id)
{
    *id = co_await payrolls.generatePayroll(month, year);
}

} // namespace

PayrollListController::PayrollListController(QObject *parent) : PayrollListController(AppScope::instance(), parent) { }

PayrollListController::PayrollListController(AppScope &scope, QObject *parent) :
    FormController(parent),
    m_database(scope.appDatabase()),
    m_module(scope.module<HrModule>()),
    m_today(scope.sharedClock()->now().toLocalTime().date()),
    m_payrolls(new HrRowModel({"id", "period", "reference", "status", "totalAmount"}, this))
{
    reload();
}

PayrollListController::~PayrollListController() = default;

QAbstractItemModel *PayrollListController::payrolls() const
{
    return m_payrolls;
}

void PayrollListController::reload()
{
    const db::TableSelect<PayrollsTable> all = m_module.payrollRepository().selectAll().description();
    m_payrolls->follow(m_database.watch({PayrollsTable::instance().tableName()}, [all](db::Connection &connection) {
        HrRowModel::Rows rows;
        for (const Payroll &payroll : all.run(connection))
            rows.append({payroll.id, HrPeriod::periodOf(payroll.month, payroll.year), payroll.reference, payroll.status,
                         payroll.totalAmount});
        return rows;
    }));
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
    const bool done = co_await runSave(generateInto(m_module.payrollRepository(), month, year, id));
    if (done && self)
        Q_EMIT self->generated(*id);
}

QString PayrollListController::failureText(const std::exception &error) const
{
    const auto *refused = dynamic_cast<const PayrollValidationException *>(&error);
    if (refused && refused->reason() == PayrollValidationException::Reason::AlreadyExists)
        return tr("Payroll already exists for this period");
    return FormController::failureText(error);
}
