#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class Preferences;
class QQmlEngine;
class QJSEngine;

// The chosen interface language (preference `locale`, "ar" or "en"). None until the user
// picks one; the interface then follows the device's languages, else Arabic. The stored
// choice is read just after construction (isLoaded tells when).
class LocaleNotifier : public QObject
{
    Q_OBJECT
    // The chosen language code, empty while there is none.
    Q_PROPERTY(QString locale READ localeCode NOTIFY localeChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    // The language the interface shows: the chosen one, or the one resolved from the device.
    Q_PROPERTY(QString activeLanguage READ activeLanguage NOTIFY activeLanguageChanged)
    Q_PROPERTY(bool isRtl READ isRtl NOTIFY activeLanguageChanged)

public:
    static inline const QString preferenceKey = QStringLiteral("locale");

    LocaleNotifier(Preferences &preferences, QStringList deviceLanguages, QObject *parent = nullptr);

    std::optional<QString> locale() const { return m_locale; }
    QString localeCode() const { return m_locale.value_or(QString()); }
    bool isLoaded() const { return m_isLoaded; }
    QString activeLanguage() const { return m_activeLanguage; }
    bool isRtl() const;

    // Switches the interface to `languageCode` ("ar" or "en") at once, then stores it.
    Q_INVOKABLE void setLocale(const QString &languageCode);

Q_SIGNALS:
    void localeChanged();
    void isLoadedChanged();
    void activeLanguageChanged();

private:
    void load();
    void apply(const QString &languageCode);

    Preferences &m_preferences;
    QStringList m_deviceLanguages;
    std::optional<QString> m_locale;
    bool m_isLoaded = false;
    QString m_activeLanguage;
};
