#include "features/vouchers/providers/voucher_facts.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_kind.h"

#include <cmath>

namespace {

// One known value: its named text, its colour, and its badge's background and text colours
// in the light and the dark theme.
struct Known
{
    const char *value;
    const char *textName;
    const char *icon;
    QRgb colour;
    const char *light[2];
    const char *dark[2];
};

const Known types[] = {
    {"RV", "receiptVoucher", "callReceived", VoucherFacts::green, {"#DCFCE7", "#166534"}, {"#14532D", "#86EFAC"}},
    {"PV", "paymentVoucher", "callMade", VoucherFacts::red, {"#FEE2E2", "#991B1B"}, {"#7F1D1D", "#FCA5A5"}},
    {"JV", "journalVoucher", "swapHoriz", VoucherFacts::blue, {"#DBEAFE", "#1E40AF"}, {"#1E3A5F", "#93C5FD"}},
    {"CV", "contraVoucher", "compareArrows", VoucherFacts::purple, {"#F3E8FF", "#6B21A8"}, {"#3B0764", "#D8B4FE"}},
};
const Known statuses[] = {
    {"draft", "draft", "", VoucherFacts::amber, {"#FEF3C7", "#92400E"}, {"#78350F", "#FDE68A"}},
    {"approved", "approved", "", VoucherFacts::green, {"#DCFCE7", "#166534"}, {"#14532D", "#86EFAC"}},
    {"reversed", "reversed", "", VoucherFacts::slate, {"#F1F5F9", "#475569"}, {"#1E293B", "#94A3B8"}},
};
// Any other type or status.
const Known neutral{"", "", "longReceipt", VoucherFacts::slate, {"#F1F5F9", "#475569"}, {"#1E293B", "#94A3B8"}};

template <std::size_t N> const Known *find(const Known (&table)[N], const QString &value)
{
    for (const Known &known : table) {
        if (value == QLatin1StringView(known.value))
            return &known;
    }
    return nullptr;
}

QString textOf(const Known &known, const AppLocalizations *texts)
{
    return texts ? texts->text(QLatin1StringView(known.textName)) : QString::fromLatin1(known.value);
}

template <std::size_t N>
QVariantMap badgeOf(const Known (&table)[N], const QString &value, const AppLocalizations *texts, bool dark)
{
    const Known *known = find(table, value);
    const Known &shown = known ? *known : neutral;
    const char *const *colours = dark ? shown.dark : shown.light;
    return {{QStringLiteral("label"), known ? textOf(*known, texts) : value},
            {QStringLiteral("background"), QColor(QLatin1StringView(colours[0]))},
            {QStringLiteral("foreground"), QColor(QLatin1StringView(colours[1]))}};
}

QVariantMap chip(const QString &value, const QString &label, const QVariant &colour)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("colour"), colour}};
}

template <std::size_t N> QVariantList chipsOf(const Known (&table)[N], const AppLocalizations *texts)
{
    // No colour (null): the theme's primary colour.
    QVariantList chips{chip(QString(), VoucherFacts::tr("View All"), QVariant())};
    for (const Known &known : table)
        chips.append(chip(QString::fromLatin1(known.value), textOf(known, texts), QColor::fromRgba(known.colour)));
    return chips;
}

} // namespace

QColor VoucherFacts::typeColour(const QString &type)
{
    const Known *known = find(types, type);
    return QColor::fromRgba(known ? known->colour : neutral.colour);
}

QString VoucherFacts::typeIcon(const QString &type)
{
    const Known *known = find(types, type);
    return QString::fromLatin1(known ? known->icon : neutral.icon);
}

QVariantMap VoucherFacts::typeBadge(const QString &type, const AppLocalizations *texts, bool dark)
{
    return badgeOf(types, type, texts, dark);
}

QVariantMap VoucherFacts::statusBadge(const QString &status, const AppLocalizations *texts, bool dark)
{
    return badgeOf(statuses, status, texts, dark);
}

QVariantList VoucherFacts::typeChips(const AppLocalizations *texts)
{
    return chipsOf(types, texts);
}

QVariantList VoucherFacts::statusChips(const AppLocalizations *texts)
{
    return chipsOf(statuses, texts);
}

QString VoucherFacts::lineAmountText(double amount)
{
    return Money::fromDouble(amount).isPositive() ? Formatters::amount(amount) : QStringLiteral("-");
}

bool VoucherFacts::totalsAgree(double totalDebit, double totalCredit)
{
    return voucherkind::balanced(Money::fromDouble(totalDebit), Money::fromDouble(totalCredit));
}
