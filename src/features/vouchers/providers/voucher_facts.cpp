/*
 * Maps voucher type codes to labels, icons and colours through one static table, and turns amounts
 * into the text or verdict that a line or the totals row shows. Lookups by a voucher's type go
 * through find() and fall back to the neutral entry when the code is not in the table. Chips are
 * built from the same entries, so the chip and the badge of a known type share their label and
 * base colour.
 */
#include "features/vouchers/providers/voucher_facts.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/status_colors.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_kind.h"

#include <cmath>

namespace {

// One known type: its named text, its card's icon and its colour (the badge's pair by the
// solid look, StatusColors).
struct Known
{
    const char *value;
    const char *textName;
    const char *icon;
    QRgb colour;
};

// The order here is the order of the filter chips after "View All"; journalTypes() keeps an order
// of its own.
const Known types[] = {
    {"RV", "receiptVoucher", "callReceived", VoucherFacts::green},
    {"PV", "paymentVoucher", "callMade", VoucherFacts::red},
    {"JV", "journalVoucher", "swapHoriz", VoucherFacts::blue},
    {"CV", "contraVoucher", "compareArrows", VoucherFacts::purple},
};
// Any other type.
const Known neutral{"", "", "longReceipt", VoucherFacts::slate};

const Known *find(const QString &value)
{
    // The match is exact and case-sensitive, so "rv" counts as unknown. The pointer returned leads
    // into the static table and stays valid.
    for (const Known &known : types) {
        if (value == QLatin1StringView(known.value))
            return &known;
    }
    return nullptr;
}

QString textOf(const Known &known, const AppLocalizations *texts)
{
    // Without texts the bare code, such as "RV", serves as the label.
    return texts ? texts->text(QLatin1StringView(known.textName)) : QString::fromLatin1(known.value);
}

QVariantMap chipOf(const QString &value, const QString &label, const QVariant &colour)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("colour"), colour}};
}

QVariantMap typeChip(const Known &known, const AppLocalizations *texts)
{
    return chipOf(QString::fromLatin1(known.value), textOf(known, texts), QColor::fromRgba(known.colour));
}

} // namespace

QColor VoucherFacts::typeColour(const QString &type)
{
    const Known *known = find(type);
    return QColor::fromRgba(known ? known->colour : neutral.colour);
}

QString VoucherFacts::typeIcon(const QString &type)
{
    const Known *known = find(type);
    return QString::fromLatin1(known ? known->icon : neutral.icon);
}

QVariantMap VoucherFacts::typeBadge(const QString &type, const AppLocalizations *texts, bool dark)
{
    const Known *known = find(type);
    const StatusColorPair colours = StatusColors::resolve(
        (known ? *known : neutral).colour, dark ? Brightness::Dark : Brightness::Light, StatusPalette::Solid);
    return {{QStringLiteral("label"), known ? textOf(*known, texts) : type},
            {QStringLiteral("background"), colours.background},
            {QStringLiteral("foreground"), colours.foreground}};
}

QVariantList VoucherFacts::typeChips(const AppLocalizations *texts)
{
    // No colour (null): the theme's primary colour.
    QVariantList chips{chipOf(QString(), tr("View All"), QVariant())};
    for (const Known &known : types)
        chips.append(typeChip(known, texts));
    return chips;
}

QVariantList VoucherFacts::journalTypes(const AppLocalizations *texts)
{
    QVariantList chips;
    // The result of find() is dereferenced unchecked here, so each code listed must have a row in
    // types.
    for (const char *type : {"JV", "RV", "PV", "CV"})
        chips.append(typeChip(*find(QString::fromLatin1(type)), texts));
    return chips;
}

QString VoucherFacts::lineAmountText(double amount)
{
    // The test is on the amount in cents: 0.004 comes to no cent and reads "-", as a negative
    // amount does.
    return Money::fromDouble(amount).isPositive() ? Formatters::amount(amount) : QStringLiteral("-");
}

bool VoucherFacts::totalsAgree(double totalDebit, double totalCredit)
{
    return voucherkind::balanced(Money::fromDouble(totalDebit), Money::fromDouble(totalCredit));
}
