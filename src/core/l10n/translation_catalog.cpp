/*
 * Loads the translators of a language on the first request for it and answers later requests from
 * a static hash. catalogue() does the loading; the public functions read its entry, either to
 * translate directly or to list what is to be installed.
 */
#include "core/l10n/translation_catalog.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcTranslations, "ledrova.l10n.translations")

namespace {
struct Catalogue
{
    bool loaded = false;
    QPointer<QTranslator> app;
    QList<QPointer<QTranslator>> qt;
};

QTranslator *load(const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, directory))
        return translator;
    qCWarning(lcTranslations) << "TranslationCatalog: cannot load" << name << "from" << directory;
    // The application object is its parent, so a translator that failed to load would otherwise
    // stay until the application ends.
    delete translator;
    return nullptr;
}

Catalogue &catalogue(const QString &languageCode)
{
    static QHash<QString, Catalogue> catalogues;
    // Creates an empty entry for a new code. The reference is for use at once, since inserting
    // another language may move the entries.
    Catalogue &entry = catalogues[languageCode];
    if (entry.loaded || languageCode == QLatin1String("en"))
        return entry;
    // Marked before loading, so a file that fails is not tried again and its warning is not
    // repeated on every lookup.
    entry.loaded = true;
    entry.app = load(QStringLiteral("ledrova_") + languageCode, QStringLiteral(":/i18n"));
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // For "ar" this loads qtbase_ar and qtdeclarative_ar; if one fails, the other is still kept.
    for (const char *module : {"qtbase_", "qtdeclarative_"}) {
        if (QTranslator *translator = load(QLatin1String(module) + languageCode, qtDirectory))
            entry.qt << translator;
    }
    return entry;
}
} // namespace

namespace TranslationCatalog {

const QTranslator *appTranslator(const QString &languageCode)
{
    return catalogue(languageCode).app;
}

QString translate(const QString &languageCode, const char *context, const char *source, const char *disambiguation)
{
    if (const QTranslator *translator = appTranslator(languageCode)) {
        // An empty answer means there is no entry, so the source is returned below.
        QString translated = translator->translate(context, source, disambiguation);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(source);
}

QList<QTranslator *> allTranslators(const QString &languageCode)
{
    const Catalogue &entry = catalogue(languageCode);
    QList<QTranslator *> translators;
    if (entry.app)
        translators << entry.app;
    for (const QPointer<QTranslator> &translator : entry.qt) {
        if (translator)
            translators << translator;
    }
    return translators;
}

} // namespace TranslationCatalog
