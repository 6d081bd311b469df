/*
 * Stores the UTF-8 text as a member, since what() returns a pointer into it; AppError is built
 * first, so messageEn() is ready.
 */
#include "features/hr/data/salary_validation_exception.h"

SalaryValidationException::SalaryValidationException() :
    AppError(QStringLiteral("Salary configuration already exists for this employee"),
             QStringLiteral("يوجد إعداد راتب لهذا الموظف بالفعل")),
    m_textForm((QStringLiteral("SalaryValidationException: ") + messageEn()).toUtf8())
{
}
