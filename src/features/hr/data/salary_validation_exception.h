#pragma once

#include "core/utils/app_error.h"

// A salary configuration refused before anything was written: the employee has one
// already. what() is "SalaryValidationException: " and the English message.
class SalaryValidationException : public AppError
{
public:
    SalaryValidationException();

    const char *what() const noexcept override { return m_textForm.constData(); }

private:
    QByteArray m_textForm;
};
