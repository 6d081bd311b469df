#pragma once

#include <QString>

// The language a printed document is in: chosen apart from the screen's (Settings picks the
// receipt's), and handed to whatever prints, so each printed slip reads in one language.
enum class PrintLanguage { English, Arabic };

namespace printlanguage {

// "en" or "ar", as the translation catalogue takes it.
inline QString code(PrintLanguage language)
{
    return language == PrintLanguage::Arabic ? QStringLiteral("ar") : QStringLiteral("en");
}

inline Qt::LayoutDirection direction(PrintLanguage language)
{
    return language == PrintLanguage::Arabic ? Qt::RightToLeft : Qt::LeftToRight;
}

// The language of a screen's language code ("ar", "en").
inline PrintLanguage ofCode(const QString &languageCode)
{
    return languageCode == QLatin1StringView("ar") ? PrintLanguage::Arabic : PrintLanguage::English;
}

} // namespace printlanguage
