/*
 * Builds the two-language exception and picks its text by language code.
 */
#include "core/utils/app_exception.h"

// m_what reads the member, since the parameter has already been moved from.
AppException::AppException(QString english, QString arabic)
    : m_english(std::move(english)), m_arabic(std::move(arabic)), m_what(m_english.toUtf8())
{
}

const QString &AppException::message(const QString &languageCode) const
{
    return languageCode == QLatin1String("ar") ? m_arabic : m_english;
}
