/*
 * Keeps the chosen language and the one shown, which differ while nothing is chosen. Both
 * setLocale() and the deferred load() go through apply(), which signals only real changes;
 * setLocale() also stores the choice, while load() only reads it.
 */
#include "core/l10n/locale_notifier.h"

#include "core/l10n/supported_locales.h"
#include "core/storage/preferences.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcLocale, "ledrova.l10n.locale")

LocaleNotifier::LocaleNotifier(Preferences &preferences, QStringList deviceLanguages, QObject *parent) :
    QObject(parent),
    m_preferences(preferences),
    m_deviceLanguages(std::move(deviceLanguages)),
    m_activeLanguage(SupportedLocales::resolve(std::nullopt, m_deviceLanguages))
{
    // Runs load() from the event loop, after the constructor has returned, so that listeners can
    // connect before isLoadedChanged is sent.
    QTimer::singleShot(0, this, &LocaleNotifier::load);
}

bool LocaleNotifier::isRtl() const
{
    return SupportedLocales::isRightToLeft(m_activeLanguage);
}

void LocaleNotifier::setLocale(const QString &languageCode)
{
    if (!SupportedLocales::isSupported(languageCode)) {
        qCWarning(lcLocale) << "LocaleNotifier: ignoring unsupported language" << languageCode;
        return;
    }
    apply(languageCode);
    m_preferences.setText(preferenceKey, languageCode);
}

void LocaleNotifier::load()
{
    const std::optional<QString> stored = m_preferences.optionalText(preferenceKey);
    // A choice made before the stored one was read is newer, and has been stored already.
    if (stored && !m_locale) {
        if (SupportedLocales::isSupported(*stored))
            apply(*stored);
        else
            qCWarning(lcLocale) << "LocaleNotifier: ignoring stored language" << *stored;
    }
    m_isLoaded = true;
    Q_EMIT isLoadedChanged();
}

void LocaleNotifier::apply(const QString &languageCode)
{
    const bool changed = m_locale != languageCode;
    m_locale = languageCode;
    if (changed)
        Q_EMIT localeChanged();
    // Choosing "ar" on a device already resolved to Arabic changes the locale but not the active
    // language, so only localeChanged is sent.
    const QString active = SupportedLocales::resolve(m_locale, m_deviceLanguages);
    if (active != m_activeLanguage) {
        // Set before the signal, because the connected slots read activeLanguage() at once.
        m_activeLanguage = active;
        Q_EMIT activeLanguageChanged();
    }
}
