#pragma once

#include <QString>

class Money;

// Plain fixed-point with two decimals: no grouping, no symbol, the minus kept (-5.00).
QString plainAmount(Money amount);
// The same for a wire number, rounded to the cent (quantities shown with two decimals too).
QString plainAmount(double value);
