#pragma once

#include "core/utils/app_error.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class AppDatabase;
namespace db {
class Connection;
class QueryRow;
} // namespace db

// One leaf account with its opening balance and its counted lines summed (to the cent, line by
// line): the lines of the counted vouchers. Type and nature are lower case (a pulled
// "Expense" is an expense).
struct LedgerAccountRow
{
    QString code;
    QString name;
    std::optional<QString> nameAr;
    QString type;
    QString nature;
    Money opening; // on the side of the nature, as stored; 0 when the range leaves it out
    Money debit;
    Money credit;

    bool hasActivity() const { return debit.isPositive() || credit.isPositive(); }
    // Debits less credits, the opening balance included (accountsign).
    Money debitSide() const;
};

// An account whose row cannot be read as one (no type, no nature, no balance): the report
// shows the error, never a table without that account.
class LedgerRowError : public AppError
{
public:
    enum class Missing { Type, Nature, Balance };
    LedgerRowError(const QString &accountCode, Missing missing);
};

struct TrialBalanceEntry
{
    QString accountCode;
    QString accountName;
    std::optional<QString> accountNameAr;
    Money debit;
    Money credit;
};

struct TrialBalanceData
{
    QList<TrialBalanceEntry> entries;
    Money totalDebit;
    Money totalCredit;
    bool isBalanced() const { return totalDebit == totalCredit; }
    Money difference() const { return (totalDebit - totalCredit).abs(); }
};

struct ReportEntry
{
    QString accountCode;
    QString accountName;
    std::optional<QString> accountNameAr;
    Money amount;
};

struct ProfitLossData
{
    QList<ReportEntry> revenue;
    QList<ReportEntry> expenses;
    Money totalRevenue;
    Money totalExpenses;
    Money netProfit() const;
};

struct BalanceSheetData
{
    QList<ReportEntry> assets;
    QList<ReportEntry> liabilities;
    QList<ReportEntry> equity;
    Money totalAssets;
    Money totalLiabilities;
    Money equitySum;
    Money netIncome;
    Money totalEquity() const { return equitySum + netIncome; }
    Money difference() const { return (totalAssets - totalLiabilities - totalEquity()).abs(); }
    bool isBalanced() const { return difference().isZero(); }
};

// The trial balance, profit and loss and balance sheet, over the local accounts and voucher
// tables (so they work offline); read only. Amounts are summed on cents, each line rounded
// to the cent as Money rounds it; "balanced" when the totals agree to the cent. Each account
// counts its opening balance once and its lines of the counted vouchers (countedvouchers):
// the trial balance and the balance sheet are balances at the range's end (brought forward
// from before its start), profit and loss the activity within the range.
namespace ledgerreports {

// The leaf active accounts of the given types (every type when empty) with their counted
// lines in the range and their opening balance (when the range has no start: the opening
// balances stand before the first day), kept when they
// had activity or hold a cent; by type (when types are given) then code as text. Throws
// LedgerRowError on an unreadable row.
// The lines come from the ledger's block and day sums and at most half a day of lines at each
// bound of the range (see ledgerdaysums), so a report costs what the number of accounts and
// days costs, not the number of lines.
// In one go on a connection (inside a caller's job), or in steps of jobs (each bound, then the
// accounts); a write to the ledger between the steps makes the read start again, so the
// figures are those of one moment.
QList<LedgerAccountRow> accountRows(db::Connection &connection, const LocalDayRange &range, const QStringList &types);
QCoro::Task<QList<LedgerAccountRow>> accountRows(AppDatabase &database, LocalDayRange range, QStringList types);
LedgerAccountRow readRow(const db::QueryRow &row);

TrialBalanceData trialBalanceOf(const QList<LedgerAccountRow> &rows);
ProfitLossData profitLossOf(const QList<LedgerAccountRow> &rows);
// What the revenue earned over the expenses: the profit, and the balance sheet's net income.
Money netIncomeOf(Money revenue, Money expenses);
BalanceSheetData balanceSheetOf(const QList<LedgerAccountRow> &rows);

// The balances at the end of the range (those at its start brought forward).
QCoro::Task<TrialBalanceData> trialBalance(AppDatabase &database, LocalDayRange range);
QCoro::Task<ProfitLossData> profitLoss(AppDatabase &database, LocalDayRange range);
// As of the end of the range (every counted voucher when it has no end).
QCoro::Task<BalanceSheetData> balanceSheet(AppDatabase &database, LocalDayRange range);

} // namespace ledgerreports
