#pragma once

#include "core/utils/app_error.h"

// A payroll operation refused before anything was written. what() is
// "PayrollValidationException: " and the English message.
class PayrollValidationException : public AppError
{
public:
    enum class Reason {
        AlreadyExists,    // a payroll of the month and year exists
        NoActiveSalaries, // no employee has an active configuration
        NotFound,
        NotDraft,    // only a draft can be approved
        NotApproved, // only an approved payroll's lines can be paid
    };

    explicit PayrollValidationException(Reason reason);

    Reason reason() const { return m_reason; }
    const char *what() const noexcept override { return m_textForm.constData(); }

private:
    Reason m_reason;
    QByteArray m_textForm;
};
