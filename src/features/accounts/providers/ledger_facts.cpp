/*
 * Gives the screens the fixed facts of the ledger: labels, choices, colours, natures and the way
 * balances read. The tables of values and labels feed the label lookups, the choice lists and
 * isType(), so a new row reaches all the functions that use its table. Signs are judged on the
 * Money value and not on the raw double. The functions keep no state beyond constant tables.
 */
#include "features/accounts/providers/ledger_facts.h"

#include "core/l10n/display_name.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <algorithm>

namespace {

// A stored value with its English source label. QT_TRANSLATE_NOOP only marks the label for
// translation; it is translated at each lookup, so a change of language shows at the next call.
// The context named in the macro has to be the one LedgerFacts::tr() searches.
struct Labelled
{
    const char *value;
    const char *label;
};

// The headings over a group of accounts, against the names for a single one in `types`. The values
// of both tables must stay in step, or a type missing from one shows there as its raw value.
const Labelled typeGroups[] = {{"asset", QT_TRANSLATE_NOOP("LedgerFacts", "Assets")},
                               {"liability", QT_TRANSLATE_NOOP("LedgerFacts", "Liabilities")},
                               {"equity", QT_TRANSLATE_NOOP("LedgerFacts", "Equity")},
                               {"revenue", QT_TRANSLATE_NOOP("LedgerFacts", "Revenue")},
                               {"expense", QT_TRANSLATE_NOOP("LedgerFacts", "Expenses")}};
// Also decides which types isType() accepts and the order in which typeChoices() offers them. A
// type added only here would get the debit nature and the fallback colour, as naturalNature() and
// typeColour() have lists of their own.
const Labelled types[] = {{"asset", QT_TRANSLATE_NOOP("LedgerFacts", "Asset")},
                          {"liability", QT_TRANSLATE_NOOP("LedgerFacts", "Liability")},
                          {"equity", QT_TRANSLATE_NOOP("LedgerFacts", "Equity")},
                          {"revenue", QT_TRANSLATE_NOOP("LedgerFacts", "Revenue")},
                          {"expense", QT_TRANSLATE_NOOP("LedgerFacts", "Expenses")}};
const Labelled natures[] = {{"debit", QT_TRANSLATE_NOOP("LedgerFacts", "Debit")},
                            {"credit", QT_TRANSLATE_NOOP("LedgerFacts", "Credit")}};
// The order here is the order offered; the account form puts its "None" entry before the first.
const Labelled roles[] = {{"main_cash", QT_TRANSLATE_NOOP("LedgerFacts", "Main Cash")},
                          {"petty_cash", QT_TRANSLATE_NOOP("LedgerFacts", "Petty Cash")},
                          {"bank", QT_TRANSLATE_NOOP("LedgerFacts", "Bank Account")},
                          {"accounts_receivable", QT_TRANSLATE_NOOP("LedgerFacts", "Accounts Receivable")},
                          {"inventory", QT_TRANSLATE_NOOP("LedgerFacts", "Inventory")},
                          {"accounts_payable", QT_TRANSLATE_NOOP("LedgerFacts", "Accounts Payable")},
                          {"capital", QT_TRANSLATE_NOOP("LedgerFacts", "Capital")},
                          {"sales_revenue", QT_TRANSLATE_NOOP("LedgerFacts", "Sales Revenue")}};

// Taking the array by reference keeps its size, so the loop needs no count. The match is exact,
// and a value outside the table is returned as it stands: "other" reads "other".
template <std::size_t N> QString labelOf(const Labelled (&table)[N], const QString &value)
{
    for (const Labelled &entry : table) {
        if (value == QLatin1StringView(entry.value))
            return LedgerFacts::tr(entry.label);
    }
    return value;
}

// The labels are translated now, so a list already handed out keeps the language it was made in.
template <std::size_t N> QVariantList choicesOf(const Labelled (&table)[N])
{
    QVariantList choices;
    for (const Labelled &entry : table) {
        choices.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(entry.value)},
                                   {QStringLiteral("label"), LedgerFacts::tr(entry.label)}});
    }
    return choices;
}

} // namespace

// An amount that Money holds as neither positive nor negative gives 0, even if the double is not
// exactly zero.
int LedgerFacts::signOf(double amount)
{
    const Money money = Money::fromDouble(amount);
    return money.isPositive() ? 1 : money.isNegative() ? -1 : 0;
}

QVariantMap LedgerFacts::voucherTypeBadge(const QString &type)
{
    struct Colours
    {
        const char *type;
        const char *background;
        const char *foreground;
    };
    static constexpr Colours known[] = {
        {"RV", "#DCFCE7", "#166534"}, {"PV", "#FEE2E2", "#991B1B"},   {"JV", "#DBEAFE", "#1E40AF"},
        {"CV", "#FEF3C7", "#92400E"}, {"SALE", "#EDE9FE", "#5B21B6"},
    };
    // Matching is done on the upper-case text, so "sale" finds "SALE". An unknown type such as
    // "xy" still shows its label, "XY", in the default colours.
    const QString label = type.toUpper();
    // The default colours, kept when no entry of the table matches.
    Colours chosen{"", "#F1F5F9", "#475569"};
    for (const Colours &colours : known) {
        if (label == QLatin1StringView(colours.type))
            chosen = colours;
    }
    return {{QStringLiteral("label"), label},
            {QStringLiteral("background"), QColor(QLatin1StringView(chosen.background))},
            {QStringLiteral("foreground"), QColor(QLatin1StringView(chosen.foreground))}};
}

QString LedgerFacts::balanceText(double balance)
{
    const Money money = Money::fromDouble(balance);
    // The sign is taken off before formatting, so the brackets are the only mark of a negative
    // balance: -1500 shows the text of 1500 between brackets.
    const QString text = Formatters::amount(money.abs().toDouble());
    return money.isNegative() ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QColor LedgerFacts::balanceColour(double balance)
{
    // Zero counts with the positive balances: only a sign of -1 takes the first colour.
    return QColor(signOf(balance) < 0 ? QStringLiteral("#D32F2F") : QStringLiteral("#388E3C"));
}

// The map is built at the first call and shared by later ones; a type outside it gets a neutral
// grey.
QColor LedgerFacts::typeColour(const QString &type)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("asset"), QColor(0x21, 0x96, 0xF3)},   {QStringLiteral("liability"), QColor(0xF4, 0x43, 0x36)},
        {QStringLiteral("equity"), QColor(0x9C, 0x27, 0xB0)},  {QStringLiteral("revenue"), QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("expense"), QColor(0xFF, 0x98, 0x00)},
    };
    return colours.value(type, QColor(0x9E, 0x9E, 0x9E));
}

QString LedgerFacts::typeGroupLabel(const QString &type)
{
    return labelOf(typeGroups, type);
}

QString LedgerFacts::typeLabel(const QString &type)
{
    return labelOf(types, type);
}

QString LedgerFacts::natureLabel(const QString &nature)
{
    return labelOf(natures, nature);
}

QString LedgerFacts::roleLabel(const QString &role)
{
    return labelOf(roles, role);
}

QVariantList LedgerFacts::typeChoices()
{
    return choicesOf(types);
}

QVariantList LedgerFacts::roleChoices()
{
    return choicesOf(roles);
}

// The match is exact, so "Asset" is no type while "asset" is. The account form refuses to save a
// type that fails this test.
bool LedgerFacts::isType(const QString &type)
{
    return std::any_of(std::begin(types), std::end(types),
                       [&type](const Labelled &entry) { return type == QLatin1StringView(entry.value); });
}

QString LedgerFacts::naturalNature(const QString &type)
{
    // Only the credit types are listed; asset, expense and any unknown type fall to "debit".
    static const QStringList creditTypes{QStringLiteral("liability"), QStringLiteral("equity"),
                                         QStringLiteral("revenue")};
    return creditTypes.contains(type) ? QStringLiteral("credit") : QStringLiteral("debit");
}

QString LedgerFacts::accountName(const QString &name, const QVariant &nameAr, const QString &code, bool rightToLeft)
{
    const QString shown = DisplayName::of(name, nameAr, rightToLeft);
    // The trimming is only for the test: a name of blanks gives way to the code, while a real name
    // is returned with its spaces.
    return shown.trimmed().isEmpty() ? code : shown;
}

// The counterpart of the name shown first: right to left it is the plain name, otherwise the
// Arabic one. Without an Arabic name there is no second name to show, so the result is empty.
QString LedgerFacts::otherName(const QString &name, const QVariant &nameAr, bool rightToLeft)
{
    if (!DisplayName::hasArabic(nameAr))
        return QString();
    return rightToLeft ? name : nameAr.toString();
}
