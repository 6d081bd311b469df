/*
 * Holds the value logic of a journal entry: copying a line with some fields replaced, totalling
 * the lines, and checking an entry before the repository creates its draft. Totals are added and
 * compared as Money and become doubles only in the result. The save applies its checks in a fixed
 * order (typed amounts, balance, number of valid lines), and the first that fails decides the
 * exception.
 */
#include "features/vouchers/providers/journal_entry.h"

#include "features/vouchers/data/voucher_repository.h"

JournalEntryLine JournalEntryLine::copyWith(const Change &change) const
{
    // An unset optional means "keep", so a given 0.0 or NoProblem is a real replacement.
    JournalEntryLine line = *this;
    if (change.accountId)
        line.accountId = change.accountId;
    if (change.accountName)
        line.accountName = change.accountName;
    if (change.accountCode)
        line.accountCode = change.accountCode;
    if (change.debit)
        line.debit = *change.debit;
    if (change.credit)
        line.credit = *change.credit;
    if (change.description)
        line.description = change.description;
    // Tested after the description, so the flag wins when both are given.
    if (change.clearDescription)
        line.description = std::nullopt;
    if (change.debitProblem)
        line.debitProblem = *change.debitProblem;
    if (change.creditProblem)
        line.creditProblem = *change.creditProblem;
    return line;
}

JournalAmountRefused::JournalAmountRefused(NumberCheck::Problem problem) :
    AppError(NumberCheck::message(problem), NumberCheck::message(problem)),
    m_problem(problem)
{
}

JournalEntryTotals JournalEntryTotals::of(const QList<JournalEntryLine> &lines)
{
    const Money debit = money::sumOf(lines, &JournalEntryLine::debit);
    const Money credit = money::sumOf(lines, &JournalEntryLine::credit);
    // Debits of 100 against credits of 60 give a difference of 40. An entry of zeros has a
    // difference of 0 but is still not balanced, because the debits must be above 0.
    return {.totalDebit = debit.toDouble(),
            .totalCredit = credit.toDouble(),
            .difference = (debit - credit).abs().toDouble(),
            .isBalanced = voucherkind::balanced(debit, credit) && debit.isPositive()};
}

QCoro::Task<QString> saveJournalEntry(VoucherRepository &repository, JournalEntry entry)
{
    for (const JournalEntryLine &line : std::as_const(entry.lines)) {
        for (const NumberCheck::Problem problem : {line.debitProblem, line.creditProblem}) {
            // Comes before the totals because a refused side counts there as 0, so the other lines
            // could balance and hide it.
            if (problem != NumberCheck::NoProblem)
                throw JournalAmountRefused(problem);
        }
    }
    const JournalEntryTotals totals = JournalEntryTotals::of(entry.lines);
    if (!totals.isBalanced)
        throw VoucherUnbalancedException(totals.totalDebit, totals.totalCredit);
    QList<VoucherItemInput> items;
    for (const JournalEntryLine &line : std::as_const(entry.lines)) {
        // isValid() includes hasAccount(), which is what allows accountId to be dereferenced
        // below.
        if (line.isValid())
            items.append({.accountId = *line.accountId,
                          .accountName = line.accountName.value_or(QString()),
                          .debit = line.debit,
                          .credit = line.credit,
                          .description = line.description});
    }
    // Balance alone does not ensure two items: a single line with 100 on both sides balances.
    if (items.size() < 2)
        throw VoucherValidationException(VoucherValidationException::Reason::TooFewValidLines);
    const std::optional<QString> description =
        entry.description.isEmpty() ? std::nullopt : std::optional<QString>(entry.description);
    // Made before it is awaited: arguments of a call inside co_await are destroyed twice here.
    auto create = repository.create(description, std::move(items), entry.type, entry.voucherDate);
    const QString id = co_await std::move(create);
    co_return id;
}
