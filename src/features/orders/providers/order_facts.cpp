#include "features/orders/providers/order_facts.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/status_colors.h"

namespace {

struct Status
{
    const char *value;
    const char *textName; // the shared text naming it
    QRgb colour;
};

// Every status a pill names, in no particular order.
constexpr Status statuses[] = {
    {"pending", "pending", OrderFacts::amber},      {"confirmed", "confirmed", OrderFacts::blue},
    {"processing", "processing", OrderFacts::blue}, {"delivered", "delivered", OrderFacts::green},
    {"completed", "completed", OrderFacts::green},  {"cancelled", "cancelled", OrderFacts::red},
    {"refunded", "refund", OrderFacts::amber},
};
// The statuses a chip filters on, after "View All".
constexpr const char *chipStatuses[] = {"pending", "confirmed", "delivered", "cancelled"};

const Status *find(const QString &status)
{
    const QString lower = status.toLower();
    for (const Status &known : statuses) {
        if (lower == QLatin1StringView(known.value))
            return &known;
    }
    return nullptr;
}

QString textOf(const Status &known, const AppLocalizations *texts)
{
    return texts ? texts->text(QLatin1StringView(known.textName)) : QString::fromLatin1(known.value);
}

QVariantMap pill(const QString &label, QRgb colour, bool dark)
{
    const StatusColorPair colours =
        StatusColors::resolve(QColor::fromRgba(colour), dark ? Brightness::Dark : Brightness::Light);
    return {{QStringLiteral("label"), label},
            {QStringLiteral("background"), colours.background},
            {QStringLiteral("foreground"), colours.foreground}};
}

struct Source
{
    const char *value;
    const char *label;
    QRgb colour;
};

// The labels are in the screen's language (the "OrderFacts" context).
constexpr Source sources[] = {
    {"pos_mobile", QT_TRANSLATE_NOOP("OrderFacts", "Mobile"), OrderFacts::blue},
    {"pos_web", QT_TRANSLATE_NOOP("OrderFacts", "Web"), OrderFacts::purple},
    {"online_store", QT_TRANSLATE_NOOP("OrderFacts", "Online"), OrderFacts::orange},
    {"online", QT_TRANSLATE_NOOP("OrderFacts", "Online"), OrderFacts::orange},
};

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

QVariantMap OrderFacts::statusBadge(const QString &status, const AppLocalizations *texts, bool dark)
{
    const Status *known = find(status);
    return known ? pill(textOf(*known, texts), known->colour, dark) : pill(status, slate, dark);
}

QVariantList OrderFacts::statusChips(const AppLocalizations *texts)
{
    const auto chip = [](const QString &value, const QString &label, const QVariant &colour) {
        return QVariantMap{
            {QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("colour"), colour}};
    };
    // No colour (null): the theme's primary colour.
    QVariantList chips{chip(QString(), tr("View All"), QVariant())};
    for (const char *status : chipStatuses) {
        const Status &known = *find(QLatin1StringView(status));
        chips.append(chip(QLatin1StringView(status), textOf(known, texts), QColor::fromRgba(known.colour)));
    }
    return chips;
}

QColor OrderFacts::sourceColour(const QString &source)
{
    const Source *known = findSource(source);
    return QColor::fromRgba(known ? known->colour : teal);
}

QVariantMap OrderFacts::sourceBadge(const QString &source, bool dark)
{
    // Exactly "pos": a sale of a counter, which needs no pill ("POS" is shown as it is).
    if (source.isEmpty() || source == QLatin1StringView("pos"))
        return pill(QString(), slate, dark);
    const Source *known = findSource(source);
    return known ? pill(tr(known->label), known->colour, dark) : pill(source, slate, dark);
}

QString OrderFacts::paymentIcon(const QString &method)
{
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
