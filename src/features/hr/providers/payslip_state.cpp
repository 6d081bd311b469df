/*
 * Gathers one payslip from four reads and derives its remaining figures on demand. A change of
 * either id calls reload(), which starts readPayslip() once both are set; the result goes to
 * m_data, and payslipChanged has QML read the properties again. The figures go through value(), so
 * they can be read with or without a payslip.
 */
#include "features/hr/providers/payslip_state.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/money.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/hr/data/attendance_repository.h"
#include "features/hr/data/payroll_line.h"
#include "features/hr/data/payroll_repository.h"
#include "features/hr/hr_module.h"
#include "features/hr/providers/hr_period.h"

namespace {

// The container outlives the screen that asks.
QCoro::Task<std::optional<PayslipState::Data>> readPayslip(AppScope &scope, QString payrollId, QString contactId)
{
    // The reads run in turn, as the attendance needs the payroll's month and year. A missing
    // payroll, line or contact ends them with no payslip, which found() reports as false.
    HrModule &hr = scope.module<HrModule>();
    const std::optional<Payroll> payroll = co_await hr.payrollRepository().getById(payrollId);
    if (!payroll)
        co_return std::nullopt;
    const std::optional<PayrollItem> line = co_await hr.payrollRepository().getPayrollItem(payrollId, contactId);
    if (!line)
        co_return std::nullopt;
    const std::optional<Contact> contact = co_await scope.module<ContactsModule>().repository().getById(contactId);
    if (!contact)
        co_return std::nullopt;
    const AttendanceMonthSummary attendance =
        co_await hr.attendanceRepository().getMonthSummary(contactId, payroll->month, payroll->year);
    co_return PayslipState::Data{.month = int(payroll->month),
                                 .year = int(payroll->year),
                                 .reference = payroll->reference,
                                 .name = DisplayName::of(contact->name, contact->nameAr, scope.locale().isRtl()),
                                 .phone = contact->phone.value_or(QString()),
                                 .baseSalary = line->baseSalary,
                                 .allowances = line->allowances,
                                 .deductions = line->deductions,
                                 .netSalary = line->netSalary,
                                 .daysWorked = int(line->daysWorked),
                                 .daysAbsent = int(line->daysAbsent),
                                 .attendance = attendance};
}

} // namespace

PayslipState::PayslipState(QObject *parent) : FutureState(parent) { }

void PayslipState::setPayrollId(const QString &id)
{
    if (id == m_payrollId)
        return;
    m_payrollId = id;
    Q_EMIT idsChanged();
    reload();
}

void PayslipState::setContactId(const QString &id)
{
    if (id == m_contactId)
        return;
    m_contactId = id;
    Q_EMIT idsChanged();
    reload();
}

void PayslipState::reload()
{
    // The ids arrive one after the other: the first setter's call stops here and the second one's
    // starts the read.
    if (m_payrollId.isEmpty() || m_contactId.isEmpty())
        return;
    load(readPayslip(scope(), m_payrollId, m_contactId), [this](std::optional<Data> data) {
        m_data = std::move(data);
        Q_EMIT payslipChanged();
    });
}

const PayslipState::Data &PayslipState::value() const
{
    // One shared empty payslip, so the getters give 0 or empty text without testing m_data.
    static const Data none;
    return m_data ? *m_data : none;
}

QString PayslipState::period() const
{
    // Without data the month and year would be 0, which makes no valid date, hence the test.
    return m_data ? HrPeriod::monthOf(QDate(m_data->year, m_data->month, 1)) : QString();
}

double PayslipState::dailyRate() const
{
    return baseSalary() / PayrollLine::daysInPayMonth;
}

double PayslipState::absentDeduction() const
{
    // A base salary of 3000 over 30 days gives a daily rate of 100, so 2 days absent make 200.
    return daysAbsent() * dailyRate();
}

double PayslipState::earningsTotal() const
{
    return (Money::fromDouble(baseSalary()) + Money::fromDouble(allowances())).toDouble();
}

double PayslipState::deductionsTotal() const
{
    // Both parts become Money before they are added, since the absence part comes from a plain
    // division. Deductions of 150 and 200 for absence give 350.
    return (Money::fromDouble(deductions()) + Money::fromDouble(absentDeduction())).toDouble();
}
