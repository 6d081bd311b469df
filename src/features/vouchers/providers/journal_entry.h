#pragma once

#include "core/utils/app_error.h"
#include "core/utils/money.h"
#include "core/utils/number_check.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class VoucherRepository;

// One editable line of a journal entry. The empty line has no account and no amounts.
struct JournalEntryLine
{
    std::optional<QString> accountId = {};
    std::optional<QString> accountName = {};
    std::optional<QString> accountCode = {};
    double debit = 0;
    double credit = 0;
    std::optional<QString> description = {};
    // Why the text typed on a side is no amount (NumberCheck): the side stays 0 and the entry
    // is not saved while it stands, so nothing typed is taken as 0 unsaid.
    NumberCheck::Problem debitProblem = NumberCheck::NoProblem;
    NumberCheck::Problem creditProblem = NumberCheck::NoProblem;

    bool hasAccount() const { return accountId && !accountId->isEmpty(); }
    // An account and an amount above 0 on either side.
    bool isValid() const { return hasAccount() && (debit > 0 || credit > 0); }

    // What copyWith() replaces: each given value; `clearDescription` leaves the line without one.
    struct Change
    {
        std::optional<QString> accountId = {};
        std::optional<QString> accountName = {};
        std::optional<QString> accountCode = {};
        std::optional<double> debit = {};
        std::optional<double> credit = {};
        std::optional<QString> description = {};
        bool clearDescription = false;
        std::optional<NumberCheck::Problem> debitProblem = {};
        std::optional<NumberCheck::Problem> creditProblem = {};
    };
    JournalEntryLine copyWith(const Change &change) const;

    bool operator==(const JournalEntryLine &) const = default;
};

// The totals of a journal entry's lines, every line counted (also those without account).
struct JournalEntryTotals
{
    double totalDebit = 0;
    double totalCredit = 0;
    // |debit - credit|, to the cent.
    double difference = 0;
    // The totals agree to the cent and the debits are above 0.
    bool isBalanced = false;

    static JournalEntryTotals of(const QList<JournalEntryLine> &lines);
};

// What a save hands to the engine, taken in one step before anything is awaited, so edits
// made while the engine works do not reach the voucher.
struct JournalEntry
{
    QList<JournalEntryLine> lines;
    QString type = QStringLiteral("JV");
    QDateTime voucherDate;
    QString description;
};

// A line's side typed as no amount: the entry is refused with the field's reason.
class JournalAmountRefused : public AppError
{
public:
    explicit JournalAmountRefused(NumberCheck::Problem problem);
    NumberCheck::Problem problem() const { return m_problem; }

private:
    NumberCheck::Problem m_problem;
};

// Creates the entry's draft through the engine (never approved); gives its local id.
// Refuses a line whose side was typed as no amount (JournalAmountRefused), totals that are not balanced
// (VoucherUnbalancedException) and fewer than two valid lines (VoucherValidationException); only the valid lines go to
// the engine, with an empty description or account name passed as none or "".
QCoro::Task<QString> saveJournalEntry(VoucherRepository &repository, JournalEntry entry);
