/*
 * Applies the notifier's active language to the whole application, once on construction and again
 * on each activeLanguageChanged. install() swaps the translators and sets the direction before it
 * retranslates the engines, because their bindings read the translators installed at that moment.
 */
#include "core/l10n/language_installer.h"

#include "core/l10n/locale_notifier.h"
#include "core/l10n/translation_catalog.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguageInstaller, "ledrova.l10n.installer")

LanguageInstaller::LanguageInstaller(LocaleNotifier &locale, QObject *parent) :
    QObject(parent),
    m_locale(locale),
    m_previousDirection(QGuiApplication::layoutDirection())
{
    connect(&m_locale, &LocaleNotifier::activeLanguageChanged, this, &LanguageInstaller::install);
    // The previous direction was saved in the initialiser list, before this first run changes it.
    install();
}

LanguageInstaller::~LanguageInstaller()
{
    removeTranslators();
    QGuiApplication::setLayoutDirection(m_previousDirection);
}

void LanguageInstaller::addEngine(QQmlEngine *engine)
{
    m_engines << engine;
    engine->setUiLanguage(m_locale.activeLanguage());
}

void LanguageInstaller::install()
{
    const QString language = m_locale.activeLanguage();
    qCDebug(lcLanguageInstaller) << "LanguageInstaller: switching to" << language;
    // The old set goes first. English has no translators to install, so this removal alone is what
    // brings the source texts back.
    removeTranslators();
    for (QTranslator *translator : TranslationCatalog::allTranslators(language)) {
        QCoreApplication::installTranslator(translator);
        m_installed << translator;
    }
    QGuiApplication::setLayoutDirection(m_locale.isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        // An engine deleted since it was added leaves a null pointer in the list.
        if (!engine)
            continue;
        engine->setUiLanguage(language);
        engine->retranslate();
    }
}

void LanguageInstaller::removeTranslators()
{
    for (const QPointer<QTranslator> &translator : std::as_const(m_installed)) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    m_installed.clear();
}
