#pragma once

#include "core/utils/money.h"

#include <QString>

// On which side an account's amounts stand. What an account holds is what its lines booked,
// debits less credits (its debit side); its stored balances (current and opening) are kept
// on the side of its nature, so they turn round for a credit-nature account. A report shows
// the debit side as it is in the trial balance (a debit when above 0, a credit below), and
// in the section of the account's type in profit and loss and the balance sheet: assets and
// expenses on their debit side, the others on their credit side. A contra account (a revenue
// account of debit nature) thus lowers its section, and all reports agree and balance.
namespace accountsign {

// "debit" in any case; any other nature is a credit nature.
bool debitNature(const QString &nature);

// A stored balance of an account of `nature` as debits less credits, and debits less
// credits as the stored balance (the same turn).
Money debitSideOf(const QString &nature, Money stored);
Money storedOf(const QString &nature, Money debitSide);

// Assets and expenses (any case); the sections whose amounts are debits less credits.
bool debitSection(const QString &type);
// The amount an account of `type` shows in its report section.
Money inSection(const QString &type, Money debitSide);

} // namespace accountsign
