/*
 * Loads the scale label layout from the preferences into one in-memory ScaleLabelLayout and writes
 * each accepted edit back. The constructor overlays stored values on the layout's defaults and
 * drops those it can't use. The public setters go through two shared helpers, one for prefix lists
 * and one for numbers, which pick the layout field by member pointer. Both helpers check first,
 * then update the layout, store the value and emit changed(), so a listener reading layout() sees
 * the new value.
 */
#include "features/products/providers/scale_label_settings.h"

#include "core/storage/preferences.h"

namespace {
const QString weightPrefixesKey = QStringLiteral("scale_label_weight_prefixes");
const QString pricePrefixesKey = QStringLiteral("scale_label_price_prefixes");
const QString itemDigitsKey = QStringLiteral("scale_label_item_digits");
const QString weightDecimalsKey = QStringLiteral("scale_label_weight_decimals");
const QString priceDecimalsKey = QStringLiteral("scale_label_price_decimals");

QString joined(const QStringList &prefixes)
{
    return prefixes.join(QStringLiteral(", "));
}
} // namespace

ScaleLabelSettings::ScaleLabelSettings(Preferences &preferences, QObject *parent) :
    QObject(parent),
    m_preferences(preferences)
{
    // Stored text that prefixesOf() can't read leaves the field at its default, as does a key with
    // nothing stored.
    const auto storedPrefixes = [&](const QString &key, QStringList &field) {
        if (const std::optional<QString> text = preferences.optionalText(key))
            field = scalelabels::prefixesOf(*text).value_or(field);
    };
    storedPrefixes(weightPrefixesKey, m_layout.weightPrefixes);
    storedPrefixes(pricePrefixesKey, m_layout.pricePrefixes);
    // The field's present value doubles as the fallback for a missing key. A stored number outside
    // the offered choices is dropped, so the layout holds one the settings can show.
    const auto storedNumber = [&](const QString &key, int &field, const QList<int> &offered) {
        const qint64 stored = preferences.integer(key, field);
        if (offered.contains(int(stored)))
            field = int(stored);
    };
    storedNumber(itemDigitsKey, m_layout.itemDigits, itemDigitChoices());
    storedNumber(weightDecimalsKey, m_layout.weightDecimals, decimalChoices());
    storedNumber(priceDecimalsKey, m_layout.priceDecimals, decimalChoices());
}

QString ScaleLabelSettings::weightPrefixes() const
{
    return joined(m_layout.weightPrefixes);
}

QString ScaleLabelSettings::pricePrefixes() const
{
    return joined(m_layout.pricePrefixes);
}

QList<int> ScaleLabelSettings::itemDigitChoices()
{
    QList<int> choices;
    // Both ends are included: bounds of 4 and 6 would offer 4, 5 and 6.
    for (int digits = ScaleLabelLayout::fewestItemDigits; digits <= ScaleLabelLayout::mostItemDigits; ++digits)
        choices.append(digits);
    return choices;
}

QList<int> ScaleLabelSettings::decimalChoices()
{
    QList<int> choices;
    for (int decimals = 0; decimals <= ScaleLabelLayout::mostDecimals; ++decimals)
        choices.append(decimals);
    return choices;
}

QString ScaleLabelSettings::setWeightPrefixes(const QString &text)
{
    return setPrefixes(weightPrefixesKey, &ScaleLabelLayout::weightPrefixes, m_layout.pricePrefixes, text);
}

QString ScaleLabelSettings::setPricePrefixes(const QString &text)
{
    return setPrefixes(pricePrefixesKey, &ScaleLabelLayout::pricePrefixes, m_layout.weightPrefixes, text);
}

void ScaleLabelSettings::setItemDigits(int digits)
{
    setNumber(itemDigitsKey, &ScaleLabelLayout::itemDigits, itemDigitChoices(), digits);
}

void ScaleLabelSettings::setWeightDecimals(int decimals)
{
    setNumber(weightDecimalsKey, &ScaleLabelLayout::weightDecimals, decimalChoices(), decimals);
}

void ScaleLabelSettings::setPriceDecimals(int decimals)
{
    setNumber(priceDecimalsKey, &ScaleLabelLayout::priceDecimals, decimalChoices(), decimals);
}

QString ScaleLabelSettings::setPrefixes(const QString &key, QStringList ScaleLabelLayout::*field,
                                        const QStringList &other, const QString &text)
{
    const std::optional<QStringList> prefixes = scalelabels::prefixesOf(text);
    if (!prefixes)
        return tr("Two-digit prefixes, parted by commas");
    // A prefix tells whether the label carries a weight or a price, so the two lists must not
    // overlap. With "20" among the weight prefixes, typing "20, 25" as price prefixes is refused
    // whole and "25" isn't kept either.
    for (const QString &prefix : *prefixes) {
        if (other.contains(prefix))
            return tr("%1 carries a weight or a price, not both").arg(prefix);
    }
    m_layout.*field = *prefixes;
    m_preferences.setText(key, joined(*prefixes));
    Q_EMIT changed();
    return {};
}

void ScaleLabelSettings::setNumber(const QString &key, int ScaleLabelLayout::*field, const QList<int> &offered,
                                   int value)
{
    // Setting the present value again stops here, with no write and no changed() signal.
    if (!offered.contains(value) || m_layout.*field == value)
        return;
    m_layout.*field = value;
    m_preferences.setInteger(key, value);
    Q_EMIT changed();
}
