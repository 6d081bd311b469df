/*
 * Adds up a drawer counted by notes and coins. The currency picks the denominations, and m_counts
 * holds one count for each entry of m_cents at the same index. begin() takes the shop's base
 * currency from the scope, while the second constructor is given one directly.
 */
#include "features/shift/providers/cash_count.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"

namespace {

struct Denominations
{
    const char *code;
    std::initializer_list<qint64> cents;
};

// The notes and coins in circulation, in cents, largest first.
const Denominations denominationTable[] = {
    {"SAR", {50000, 20000, 10000, 5000, 1000, 500, 100, 50, 25, 10, 5}},
    {"AED", {100000, 50000, 20000, 10000, 5000, 2000, 1000, 500, 100, 50, 25}},
    {"EGP", {20000, 10000, 5000, 2000, 1000, 500, 100, 50, 25}},
    {"USD", {10000, 5000, 2000, 1000, 500, 200, 100, 25, 10, 5, 1}},
    {"EUR", {50000, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1}},
};
// Used for a currency the table doesn't list.
const std::initializer_list<qint64> commonDenominations = {50000, 20000, 10000, 5000, 2000, 1000, 500,
                                                           200,   100,   50,    25,   10,   5,    1};

} // namespace

CashCount::CashCount(QObject *parent) : QmlScoped(parent) { }

CashCount::CashCount(const QString &currencyCode, QObject *parent) : QmlScoped(parent)
{
    setCurrency(currencyCode);
}

void CashCount::begin()
{
    setCurrency(scope().module<CurrencyModule>().repository().baseCode());
}

// Matches the code without regard to case. The counts start again from zero, as the old ones
// belong to other denominations.
void CashCount::setCurrency(const QString &currencyCode)
{
    std::initializer_list<qint64> cents = commonDenominations;
    for (const Denominations &each : denominationTable) {
        if (currencyCode.compare(QLatin1StringView(each.code), Qt::CaseInsensitive) == 0)
            cents = each.cents;
    }
    m_cents = QList<qint64>(cents);
    m_counts = QList<qint64>(m_cents.size(), 0);
}

QStringList CashCount::denominations() const
{
    QStringList texts;
    for (const qint64 cents : m_cents)
        texts.append(Money::fromCents(cents).text());
    return texts;
}

// The cents are padded to two digits: 12305 gives "123.05", not "123.5".
QString CashCount::totalInput() const
{
    const qint64 cents = total().cents();
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Summed in whole cents: two of 5000 and three of 25 make 10075, or 100.75.
Money CashCount::total() const
{
    qint64 cents = 0;
    for (qsizetype i = 0; i < m_cents.size(); ++i)
        cents += m_cents.at(i) * m_counts.at(i);
    return Money::fromCents(cents);
}

void CashCount::setCount(int index, const QString &text)
{
    if (index < 0 || index >= m_counts.size())
        return;
    // Text that isn't a whole number from zero up counts as zero, replacing the earlier count.
    const qint64 count =
        NumberCheck::wholeAtLeastZero(text) == NumberCheck::NoProblem ? NumberCheck::wholeOf(text).value_or(0) : 0;
    if (m_counts.at(index) == count)
        return;
    m_counts[index] = count;
    Q_EMIT totalChanged();
}

// Uses the same check as setCount().
QString CashCount::countError(const QString &text)
{
    return NumberCheck::message(NumberCheck::wholeAtLeastZero(text));
}
