/*
 * Computes in doubles and rounds only where a Money is made, so rateOf() and perUnit() return
 * unrounded figures: tax 1 for 3 units is 0.333… each.
 */
#include "core/utils/line_tax.h"

Money linetax::atRate(double net, double ratePercent)
{
    return Money::fromDouble(net / 100 * ratePercent);
}

double linetax::rateOf(double tax, double amount)
{
    return amount > 0 ? tax / amount * 100 : 0.0;
}

double linetax::perUnit(double lineTax, double lineQuantity)
{
    return lineQuantity > 0 ? lineTax / lineQuantity : 0.0;
}

Money linetax::forQuantity(double taxPerUnit, double quantity)
{
    return Money::fromDouble(taxPerUnit * quantity);
}
