#pragma once

#include "core/utils/app_error.h"

// A return operation refused before anything was written. The message is English only and
// shown as it is in both languages; what() is the text form "ReturnValidationException: "
// and the message.
class ReturnValidationException : public AppError
{
public:
    explicit ReturnValidationException(const QString &message);

    const QString &message() const { return messageEn(); }
    const char *what() const noexcept override { return m_textForm.constData(); }

private:
    QByteArray m_textForm;
};
