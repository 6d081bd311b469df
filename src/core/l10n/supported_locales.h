#pragma once

#include <QLocale>
#include <QStringList>

#include <optional>

// The languages of the interface, Arabic first, by language code alone.
namespace SupportedLocales {

// "ar", "en".
const QStringList &languages();
bool isSupported(const QString &languageCode);

// The language code of a locale ("ar" for ar_SA, "en" for en_US).
QString languageCode(const QLocale &locale);

// The language the interface shows: the chosen one when there is one, else the first of
// the device's preferred languages (BCP 47 tags such as "fr-FR", in the device's order)
// that is supported, else Arabic.
QString resolve(const std::optional<QString> &chosen, const QStringList &deviceLanguages);

// The device's preferred languages, as resolve() takes them.
QStringList deviceLanguages();

bool isRightToLeft(const QString &languageCode);

} // namespace SupportedLocales
