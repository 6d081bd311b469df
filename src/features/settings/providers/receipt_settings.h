#pragma once

#include "core/l10n/print_language.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class LocaleNotifier;
class Preferences;

// What the receipt says of the shop (its name, address, phone and tax number at the head, a
// line of its own at the foot) and the language it prints in: the screen's (the default),
// English or Arabic. Each starts from its stored value and is stored at every change.
class ReceiptSettings : public QObject
{
    Q_OBJECT
    // "screen", "en" or "ar".
    Q_PROPERTY(QString language READ language NOTIFY changed)

public:
    enum Field { ShopName, Address, Phone, TaxNumber, Footer };
    Q_ENUM(Field)

    ReceiptSettings(Preferences &preferences, LocaleNotifier &locale, QObject *parent = nullptr);

    Q_INVOKABLE QString text(ReceiptSettings::Field field) const;
    // Stored without surrounding blanks.
    Q_INVOKABLE void setText(ReceiptSettings::Field field, const QString &text);
    QString language() const { return m_language; }
    // Any other choice is ignored.
    Q_INVOKABLE void setLanguage(const QString &choice);
    // The language a receipt prints in now.
    PrintLanguage printLanguage() const;

    // The tenant's company name, as the server gives it: the shop's name while none is set.
    void offerCompanyName(const QString &name);

Q_SIGNALS:
    void changed();

private:
    Preferences &m_preferences;
    LocaleNotifier &m_locale;
    QString m_language;
};
