/*
 * The prefixed text is built once as UTF-8 bytes and kept in the object, because what() hands out
 * a pointer into it.
 */
#include "features/returns/data/return_validation_exception.h"

ReturnValidationException::ReturnValidationException(const QString &message) :
    AppError(message, message),
    m_textForm((QStringLiteral("ReturnValidationException: ") + message).toUtf8())
{
}
