#pragma once

#include <QString>

class Money;
class QDate;

// How the report screens write their figures.
namespace reporttext {

// Plain fixed-point with two decimals: no grouping, no symbol, the minus kept (-5.00).
QString plainAmount(Money amount);
// The same for a wire number, rounded to the cent (quantities shown with two decimals too).
QString plainAmount(double value);
// "2026-03-01", or "..." for no day.
QString dayText(const QDate &day);

} // namespace reporttext
