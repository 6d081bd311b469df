#pragma once

#include "core/utils/money.h"

// What one line of a sale, a purchase or a return owes in tax, and the figures derived from
// it. Every screen, payload and stored line takes a line's tax from here, so that a line shows,
// stores and sends the same cent.
namespace linetax {

// The tax of a line's net amount (its price less its discount per unit, times its quantity, in
// the line's unit) at a rate in percent: net / 100 × rate, computed in that order, rounded to
// the cent, halves away from zero.
Money atRate(double net, double ratePercent);

// The rate in percent that a line's tax makes of its amount; 0 when the amount is not above 0.
double rateOf(double tax, double amount);

// The tax of one unit of a line that holds `lineTax` for `lineQuantity` units; 0 when the
// quantity is not above 0.
double perUnit(double lineTax, double lineQuantity);

// The tax of `quantity` units at `taxPerUnit` each (a part of a line given back), to the cent.
Money forQuantity(double taxPerUnit, double quantity);

} // namespace linetax
