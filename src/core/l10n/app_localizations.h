#pragma once

#include <QQmlPropertyMap>
#include <QtQml/qqmlregistration.h>

class QTranslator;

// The bilingual text table of one language: every named text shared by several screens
// as a read-only property (`l10n.paymentVoucher`), and `items(count)`. One immutable
// instance per language, shared by every screen until the language changes; screens
// reach the active one through ResponsiveContext.l10n.
class AppLocalizations : public QQmlPropertyMap
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through ResponsiveContext.l10n")
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(bool isEnglish READ isEnglish CONSTANT)

public:
    // `translator` turns the English source texts into this table's language; null keeps
    // the English texts.
    AppLocalizations(const QString &localeName, const QTranslator *translator, QObject *parent = nullptr);

    QString localeName() const { return m_localeName; }
    bool isEnglish() const { return m_localeName == QLatin1String("en"); }

    // The named text `name`; empty for a name the table does not have.
    QString text(const QString &name) const;
    // "1 item" for one, else "<count> items" (Latin digits in both languages).
    Q_INVOKABLE QString items(int count) const;

    // The names of the shared texts, in table order.
    static QStringList names();

protected:
    QVariant updateValue(const QString &key, const QVariant &input) override;

private:
    QString translate(const char *source, const char *disambiguation) const;

    QString m_localeName;
    const QTranslator *m_translator;
};

// The table of a supported language code ("ar" or "en"); the language of a QLocale is
// taken alone. Any other language is a programming error: throws std::invalid_argument
// naming it.
AppLocalizations &lookupAppLocalizations(const QString &languageCode);
AppLocalizations &lookupAppLocalizations(const QLocale &locale);
