/*
 * Maps an order's stored source and payment method to the labels, colours and icons the screens
 * show. Sources go through one table shared by the colour and the badge, while payment methods are
 * compared directly. Unknown values still get a result: a default colour or icon, or the stored
 * text as the label.
 */
#include "features/orders/providers/order_facts.h"

#include "core/theme/status_colors.h"

namespace {

QVariantMap pill(const QString &label, QRgb colour, bool dark)
{
    const StatusColorPair colours =
        StatusColors::resolve(QColor::fromRgba(colour), dark ? Brightness::Dark : Brightness::Light);
    return {{QStringLiteral("label"), label},
            {QStringLiteral("background"), colours.background},
            {QStringLiteral("foreground"), colours.foreground}};
}

// The label is kept untranslated: QT_TRANSLATE_NOOP only marks it for the translation files, and
// sourceBadge() translates it with tr() on each call, so it follows the active language.
struct Source
{
    const char *value;
    const char *label;
    QRgb colour;
};

// The labels are in the screen's language (the "OrderFacts" context).
constexpr Source sources[] = {
    {"pos_mobile", QT_TRANSLATE_NOOP("OrderFacts", "Mobile"), statushue::blue},
    {"pos_web", QT_TRANSLATE_NOOP("OrderFacts", "Web"), statushue::purple},
    {"online_store", QT_TRANSLATE_NOOP("OrderFacts", "Online"), OrderFacts::orange},
    {"online", QT_TRANSLATE_NOOP("OrderFacts", "Online"), OrderFacts::orange},
};

// Ignores case, so "POS_Web" finds "pos_web". The pointer leads into a constant table and stays
// valid for the whole run; it is null for an unknown source.
const Source *findSource(const QString &source)
{
    const QString lower = source.toLower();
    for (const Source &known : sources) {
        if (lower == QLatin1StringView(known.value))
            return &known;
    }
    return nullptr;
}

} // namespace

QColor OrderFacts::sourceColour(const QString &source)
{
    const Source *known = findSource(source);
    return QColor::fromRgba(known ? known->colour : teal);
}

QVariantMap OrderFacts::sourceBadge(const QString &source, bool dark)
{
    // Exactly "pos": a sale of a counter, which needs no pill ("POS" is shown as it is).
    if (source.isEmpty() || source == QLatin1StringView("pos"))
        return pill(QString(), statushue::slate, dark);
    const Source *known = findSource(source);
    // An unknown source is shown as stored, in its original case.
    return known ? pill(tr(known->label), known->colour, dark) : pill(source, statushue::slate, dark);
}

QString OrderFacts::paymentIcon(const QString &method)
{
    // Compared with case, unlike the sources: "Cash" gets the receipt icon, and paymentLabel()
    // returns it untranslated.
    if (method == QLatin1StringView("cash"))
        return QStringLiteral("money");
    if (method == QLatin1StringView("card"))
        return QStringLiteral("creditCard");
    if (method == QLatin1StringView("bank_transfer"))
        return QStringLiteral("bank");
    return QStringLiteral("receipt");
}

QString OrderFacts::paymentLabel(const QString &method)
{
    if (method == QLatin1StringView("cash"))
        return tr("Cash");
    if (method == QLatin1StringView("card"))
        return tr("Card");
    if (method == QLatin1StringView("bank_transfer"))
        return tr("Bank Transfer");
    return method;
}
