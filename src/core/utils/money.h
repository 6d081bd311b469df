#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>
#include <functional>

// An amount of money in whole cents, for every sum, comparison and display of amounts.
// Stored values and wire numbers stay doubles: an amount becomes Money where it is summed,
// compared or shown, and goes back through toDouble(). Converting rounds to the cent, halves
// away from zero, on the shortest decimal text of the double, as Formatters does, so the
// cents compared are the cents shown (1.005 is 101 cents, 100.01 - 100.00 is one cent).
class Money
{
public:
    // Larger amounts (about 9e16, far beyond any typed limit) are held at this bound.
    static constexpr qint64 maxCents = 9'000'000'000'000'000'000 / 100;

    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // NaN gives 0; infinities and amounts beyond maxCents give ±maxCents.
    static Money fromDouble(double amount);

    constexpr qint64 cents() const { return m_cents; }
    // The double nearest to the cent amount: what a row stores and a payload sends.
    double toDouble() const { return double(m_cents) / 100.0; }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr Money &operator+=(Money other) { return *this = *this + other; }
    constexpr Money &operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money &) const = default;

    constexpr Money abs() const { return Money(m_cents < 0 ? -m_cents : m_cents); }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }
    constexpr bool isPositive() const { return m_cents > 0; }

    // "1,234.50" (Formatters::amount with 2 decimals): a minus before the symbol when negative.
    QString text(const QString &symbol = QString()) const;

private:
    explicit constexpr Money(qint64 cents) : m_cents(cents) { }

    qint64 m_cents = 0;
};

namespace money {

// The tolerance of the ledger's and the counter's checks: one cent.
inline constexpr Money tolerance = Money::fromCents(1);

// Each amount rounded to the cent, then added exactly: a thousand 0.1s make 100.00.
template <typename Range, typename Projection = std::identity> Money sumOf(const Range &items, Projection amountOf = {})
{
    Money sum;
    for (const auto &item : items)
        sum += Money::fromDouble(double(std::invoke(amountOf, item)));
    return sum;
}

// The decimals of a unit's price derived from another unit's: a kilogram's 18.65 is 0.01865 a
// gram, kept whole, so that 500 g cost 9.33 and not 500 x 0.02.
inline constexpr int unitPriceDecimals = 6;

// The price (or cost, or discount) of one unit holding `factor` of the unit priced at `price`
// (a box of 12 at 14.10 a piece is 169.20), to unitPriceDecimals.
double unitPrice(double price, double factor);

// The amount of `quantity` units at `unitPrice` each, to the cent (halves away from zero): a
// line's amount on the cart, the receipt, the stored order and the server alike. The product
// is first taken to the decimals a unit price and a quantity can have together, so that 500 x
// 0.01865 is the 9.325 it is written as (and 9.33), whatever the double's last bit.
Money times(double unitPrice, double quantity);

// Two totals that differ by more than a cent (a voucher refused as unbalanced); a difference
// of exactly one cent passes.
constexpr bool differByMoreThanTolerance(Money a, Money b)
{
    return (a - b).abs() > tolerance;
}

// Two totals that differ by less than a cent, that is agree to the cent (balanced, shown green).
constexpr bool differByLessThanTolerance(Money a, Money b)
{
    return (a - b).abs() < tolerance;
}

// Where a balance stands: above one cent it is owed (1), below minus one cent overpaid (-1),
// else settled (0).
constexpr int balanceSide(Money balance)
{
    return balance > tolerance ? 1 : balance < -tolerance ? -1 : 0;
}

// The change of a cash payment: the received amount less the amount due, 0 when short.
constexpr Money changeDue(Money received, Money due)
{
    const Money change = received - due;
    return change.isNegative() ? Money() : change;
}

// A balance as shown next to its "owes"/"overpaid" tag: the absolute amount, no sign.
inline QString balanceText(Money balance, const QString &symbol = QString())
{
    return balance.abs().text(symbol);
}

// An SQL expression of the whole cents of the stored amount `column`, rounded as fromDouble
// rounds it, so that a sum of lines in SQL agrees with the same lines summed as Money: 1.005
// (stored a hair below, 1.00499...) is 101 cents, as its decimal text is.
QString sqlCents(const QString &column);

} // namespace money
