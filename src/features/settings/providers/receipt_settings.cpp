/*
 * Keeps the receipt's shop texts and print language in the preferences. The texts are read from
 * there at every call, while the language is held in m_language after a check, so it is one of the
 * offered choices at all times.
 */
#include "features/settings/providers/receipt_settings.h"

#include "core/l10n/locale_notifier.h"
#include "core/storage/preferences.h"

#include <array>

namespace {

// By Field.
const std::array<QString, 5> fieldKeys = {QStringLiteral("receipt_shop_name"), QStringLiteral("receipt_shop_address"),
                                          QStringLiteral("receipt_shop_phone"), QStringLiteral("receipt_tax_number"),
                                          QStringLiteral("receipt_footer")};
const QString languageKey = QStringLiteral("receipt_language");
const QString screenLanguage = QStringLiteral("screen");

bool offered(const QString &choice)
{
    return choice == screenLanguage || choice == QLatin1StringView("en") || choice == QLatin1StringView("ar");
}

const QString &keyOf(ReceiptSettings::Field field)
{
    // The enumerator's value is the index, so fieldKeys must keep the order of Field: Footer is 4
    // and gives "receipt_footer".
    return fieldKeys.at(std::size_t(field));
}

} // namespace

ReceiptSettings::ReceiptSettings(Preferences &preferences, LocaleNotifier &locale, QObject *parent) :
    QObject(parent),
    m_preferences(preferences),
    m_locale(locale),
    m_language(preferences.text(languageKey, screenLanguage))
{
    // An unknown stored language falls back to the screen's in memory only; the preference is not
    // rewritten.
    if (!offered(m_language))
        m_language = screenLanguage;
}

QString ReceiptSettings::text(Field field) const
{
    return m_preferences.text(keyOf(field));
}

void ReceiptSettings::setText(Field field, const QString &text)
{
    m_preferences.setText(keyOf(field), text.trimmed());
    Q_EMIT changed();
}

void ReceiptSettings::setLanguage(const QString &choice)
{
    if (!offered(choice))
        return;
    m_language = choice;
    m_preferences.setText(languageKey, choice);
    Q_EMIT changed();
}

PrintLanguage ReceiptSettings::printLanguage() const
{
    // The screen's language is looked up at each call, so switching it also switches the next
    // receipt.
    return printlanguage::ofCode(m_language == screenLanguage ? m_locale.activeLanguage() : m_language);
}

void ReceiptSettings::offerCompanyName(const QString &name)
{
    // A name already set wins over the offered one; once the user empties it, the next offer fills
    // it again.
    if (!name.trimmed().isEmpty() && text(ShopName).isEmpty())
        setText(ShopName, name);
}
