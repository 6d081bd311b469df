/*
 * Picks the text by the error's dynamic type; what() is read as UTF-8.
 */
#include "core/utils/error_message.h"

#include "core/utils/app_error.h"

QString errorMessage(const std::exception &error, const QString &languageCode)
{
    if (const auto *appError = dynamic_cast<const AppError *>(&error))
        return appError->message(languageCode);
    return QString::fromUtf8(error.what());
}
