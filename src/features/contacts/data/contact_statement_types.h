#pragma once

#include "core/utils/money.h"
#include "features/accounts/data/statement_types.h"

// A contact's statement as the tenant API gives it (it has no opening balance).
struct ContactStatementResult
{
    QList<StatementEntry> entries;
    Money closingBalance;
    Money totalDebit;
    Money totalCredit;

    // The body of the contact statement answer, read strictly (StatementJson); throws
    // StatementFormatError.
    static ContactStatementResult fromApiBody(const nlohmann::ordered_json &body);

    bool operator==(const ContactStatementResult &) const = default;
};

// A contact's balance with the totals it comes from: computed on the device, `balance` is
// the total debit less the total credit; from a server statement, its closing balance.
struct ContactBalanceSummary
{
    Money balance;
    Money totalDebit;
    Money totalCredit;

    // Both totals 0: nothing counted.
    bool isEmpty() const { return totalDebit.isZero() && totalCredit.isZero(); }

    static ContactBalanceSummary fromStatement(const ContactStatementResult &statement);

    bool operator==(const ContactBalanceSummary &) const = default;
};
