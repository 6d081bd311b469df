/*
 * Builds the bilingual message for each reason a payroll operation can be refused and keeps it,
 * with the reason, in the exception. Callers supply only the reason.
 */
#include "features/hr/data/payroll_validation_exception.h"

namespace {

AppError messageOf(PayrollValidationException::Reason reason)
{
    using Reason = PayrollValidationException::Reason;
    switch (reason) {
    case Reason::AlreadyExists:
        return {QStringLiteral("Payroll already exists for this period"),
                QStringLiteral("يوجد كشف رواتب لهذه الفترة بالفعل")};
    case Reason::NoActiveSalaries:
        return {QStringLiteral("No active salary configurations found"), QStringLiteral("لا توجد إعدادات رواتب نشطة")};
    case Reason::NotFound:
        return {QStringLiteral("Payroll not found"), QStringLiteral("كشف الرواتب غير موجود")};
    case Reason::NotDraft:
        return {QStringLiteral("Only draft payrolls can be approved"),
                QStringLiteral("لا يمكن اعتماد إلا كشوف الرواتب المسودة")};
    case Reason::NotApproved:
        return {QStringLiteral("Only approved payrolls can be paid"),
                QStringLiteral("لا يمكن صرف إلا كشوف الرواتب المعتمدة")};
    }
    // Reached only by a value outside the enumeration, as each listed reason returns above.
    return {QString(), QString()};
}

} // namespace

// The base must hold the message before messageEn() is read. The prefixed text is kept as a member
// because what() returns a pointer into it.
PayrollValidationException::PayrollValidationException(Reason reason) :
    AppError(messageOf(reason)),
    m_reason(reason),
    m_textForm((QStringLiteral("PayrollValidationException: ") + messageEn()).toUtf8())
{
}
