#pragma once

#include <QList>
#include <QString>

class QTranslator;

// The compiled translations of each language, loaded once and kept while the application
// object lives: the application's own (embedded under :/i18n/) and Qt's (the installed
// qtbase and qtdeclarative catalogues). English is the source language and has none.
namespace TranslationCatalog {

// The application's translator for `languageCode`; null for English, and null (with a
// warning) when the catalogue cannot be loaded.
const QTranslator *appTranslator(const QString &languageCode);

// The application's text `source` of `context` in `languageCode`; the source itself in
// English or when the catalogue has no translation. Independent of the installed
// translators, so it is right even while the language is being switched.
QString translate(const QString &languageCode, const char *context, const char *source,
                  const char *disambiguation = nullptr);

// Every translator to install for `languageCode`: the application's first, then Qt's.
QList<QTranslator *> allTranslators(const QString &languageCode);

} // namespace TranslationCatalog
