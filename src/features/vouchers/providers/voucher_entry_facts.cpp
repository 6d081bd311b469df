/*
 * Converts between typed amount text and numbers without keeping any state.
 */
#include "features/vouchers/providers/voucher_entry_facts.h"

#include "core/utils/number_check.h"
#include "core/utils/number_text.h"

double VoucherEntryFacts::amountOf(const QString &text)
{
    return NumberCheck::amount(text) == NumberCheck::NoProblem ? parseNumber(text).value_or(0.0) : 0.0;
}

QString VoucherEntryFacts::fieldTextOf(double amount)
{
    return amount > 0 ? plainNumberText(amount) : QString();
}

QString VoucherEntryFacts::followedFieldText(double previous, double current, const QString &fieldText)
{
    // A field reading "12.50" stays as it is when the amount becomes 12.5, where fieldTextOf would
    // rewrite it during typing.
    if (current == previous || amountOf(fieldText) == current)
        return fieldText;
    return fieldTextOf(current);
}
