#pragma once

#include "core/utils/money.h"

#include <QList>
#include <QString>

// What a refund pays out: what the sale took for the goods given back, its tax included,
// on the device that makes the refund, on every device that pulls it and on the server alike.
// A line's goods are worth their share of what the line took (its amount less its discount,
// and its tax); the shares of all the lines are added and rounded once, so 1,941 lines of
// 0.0005 piece pay the 9.61 they are worth, not a cent each. The refunds of a sale are paid
// as the running value of everything given back: a refund pays that value with it less the
// value before it, so however the goods are cut the refunds never pay more than the sale took.
namespace refundamount {

// A line of the sale: its product, the factor of its unit over the product's own, its quantity
// in that unit, what it took before tax (its amount less its discount) and its tax.
struct SoldLine
{
    QString productId;
    double factor = 1;
    double quantity = 0;
    Money net;
    Money tax;
};

// Goods given back: a quantity in the unit of the product's sold line of the same factor,
// else of the product's first line (as the refund finds its sold line).
struct GivenLine
{
    QString productId;
    double factor = 1;
    double quantity = 0;
};

struct Amounts
{
    Money net;
    Money tax;

    Money total() const { return net + tax; }
    friend bool operator==(const Amounts &, const Amounts &) = default;
};

// What the sale took for all of `given` together (no line counted beyond what it sold).
Amounts valueOf(const QList<SoldLine> &sold, const QList<GivenLine> &given);

// What one refund pays: the value of `before` (the sale's earlier refunds) and `refund`
// together, less the value of `before`.
Amounts of(const QList<SoldLine> &sold, const QList<GivenLine> &before, const QList<GivenLine> &refund);

} // namespace refundamount
