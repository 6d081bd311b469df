#include "features/reports/data/ledger_reports.h"

#include "core/db/database.h"

#include <QDateTime>
#include <QTime>

#include <cmath>
#include <utility>

namespace {

// Reversed vouchers count beside their approved reversals, as the statements count them:
// counting only approved ones would leave the reversal alone, minus the original.
constexpr QLatin1StringView kCountedStatuses("'approved', 'reversed'");

qint64 localMidnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

// The lines are summed per account first (the plain GROUP BY of the lines), then the
// accounts are the outer side, so an account without a counted line keeps its row.
QString selectText(const LedgerRange &range, qsizetype typeCount)
{
    QString dates;
    if (range.from)
        dates += QStringLiteral(" AND v.voucher_date >= ?");
    if (range.to)
        dates += QStringLiteral(" AND v.voucher_date < ?");
    QString types;
    QString order = QStringLiteral("a.code");
    if (typeCount > 0) {
        QStringList marks(typeCount, QStringLiteral("?"));
        // A row without a type is kept so that it is refused, not silently left out.
        types = QStringLiteral(" AND (a.type IS NULL OR lower(a.type) IN (%1))").arg(marks.join(QLatin1Char(',')));
        order = QStringLiteral("lower(a.type), a.code");
    }
    return QStringLiteral("SELECT a.id AS account_id, a.code AS account_code, a.name AS account_name, "
                          "a.name_ar AS account_name_ar, a.type AS account_type, a.nature AS account_nature, "
                          "COALESCE(t.debit, 0) AS voucher_debit, COALESCE(t.credit, 0) AS voucher_credit, "
                          "a.current_balance AS fallback_balance "
                          "FROM accounts a LEFT JOIN ("
                          "SELECT vi.account_id AS account_id, SUM(vi.debit) AS debit, SUM(vi.credit) AS credit "
                          "FROM voucher_items vi JOIN vouchers v ON v.id = vi.voucher_id "
                          "WHERE v.status IN (%1)%2 GROUP BY vi.account_id) t ON t.account_id = a.id "
                          "WHERE a.active = 1 AND a.is_parent = 0%3 "
                          "AND (COALESCE(t.debit, 0) > 0 OR COALESCE(t.credit, 0) > 0 "
                          "OR a.current_balance IS NULL OR abs(a.current_balance) > 0.001) "
                          "ORDER BY %4 COLLATE BINARY")
        .arg(kCountedStatuses, dates, types, order);
}

template <typename T>
T required(const db::QueryRow &row, const QString &label, const QString &code, LedgerRowError::Missing missing)
{
    std::optional<T> value = row.readNullable<T>(label);
    if (!value)
        throw LedgerRowError(code, missing);
    return *value;
}

// What the message names, in words of each language (never the column's name).
std::pair<QString, QString> wordsOf(LedgerRowError::Missing missing)
{
    switch (missing) {
    case LedgerRowError::Missing::Type:
        return {QStringLiteral("type"), QStringLiteral("نوع")};
    case LedgerRowError::Missing::Nature:
        return {QStringLiteral("nature"), QStringLiteral("طبيعة")};
    case LedgerRowError::Missing::Balance:
        break;
    }
    return {QStringLiteral("balance"), QStringLiteral("رصيد")};
}

ReportEntry entryOf(const LedgerAccountRow &row, double amount)
{
    return ReportEntry{row.code, row.name, row.nameAr, Money::fromDouble(amount)};
}

// The amount on the account's normal side: its lines' net with activity, else the stored
// balance's absolute value (whatever the range).
double normalAmount(const LedgerAccountRow &row, bool debitSide)
{
    if (!row.hasActivity())
        return std::abs(row.currentBalance);
    return debitSide ? row.debit - row.credit : row.credit - row.debit;
}

} // namespace

LedgerRowError::LedgerRowError(const QString &accountCode, Missing missing) :
    AppError(
        QStringLiteral("The account %1 has no %2; the report cannot be made.").arg(accountCode, wordsOf(missing).first),
        QStringLiteral("الحساب %1 بلا %2؛ لا يمكن إعداد التقرير.").arg(accountCode, wordsOf(missing).second))
{
}

namespace ledgerreports {

LedgerAccountRow readRow(const db::QueryRow &row)
{
    LedgerAccountRow account;
    account.code = row.read<QString>(QStringLiteral("account_code"));
    account.name = row.read<QString>(QStringLiteral("account_name"));
    account.nameAr = row.readNullable<QString>(QStringLiteral("account_name_ar"));
    account.type =
        required<QString>(row, QStringLiteral("account_type"), account.code, LedgerRowError::Missing::Type).toLower();
    account.nature =
        required<QString>(row, QStringLiteral("account_nature"), account.code, LedgerRowError::Missing::Nature)
            .toLower();
    account.debit = row.read<double>(QStringLiteral("voucher_debit"));
    account.credit = row.read<double>(QStringLiteral("voucher_credit"));
    account.currentBalance =
        required<double>(row, QStringLiteral("fallback_balance"), account.code, LedgerRowError::Missing::Balance);
    return account;
}

QList<LedgerAccountRow> accountRows(db::Connection &connection, const LedgerRange &range, const QStringList &types)
{
    db::SqlValues arguments;
    if (range.from)
        arguments.append(localMidnight(*range.from));
    if (range.to)
        arguments.append(localMidnight(range.to->addDays(1)));
    for (const QString &type : types)
        arguments.append(type);
    QList<LedgerAccountRow> rows;
    for (const db::QueryRow &row : connection.rawSelect(selectText(range, types.size()), arguments))
        rows.append(readRow(row));
    return rows;
}

TrialBalanceData trialBalanceOf(const QList<LedgerAccountRow> &rows)
{
    TrialBalanceData data;
    for (const LedgerAccountRow &row : rows) {
        const bool debitNature = row.nature == QLatin1String("debit");
        const double net = !row.hasActivity() ? row.currentBalance
            : debitNature                     ? row.debit - row.credit
                                              : row.credit - row.debit;
        const Money amount = Money::fromDouble(std::abs(net));
        const bool onDebit = debitNature == (net >= 0);
        TrialBalanceEntry entry{row.code, row.name, row.nameAr, {}, {}};
        (onDebit ? entry.debit : entry.credit) = amount;
        data.totalDebit += entry.debit;
        data.totalCredit += entry.credit;
        data.entries.append(std::move(entry));
    }
    return data;
}

ProfitLossData profitLossOf(const QList<LedgerAccountRow> &rows)
{
    ProfitLossData data;
    for (const LedgerAccountRow &row : rows) {
        const bool revenue = row.type == QLatin1String("revenue");
        ReportEntry entry = entryOf(row, normalAmount(row, !revenue));
        (revenue ? data.totalRevenue : data.totalExpenses) += entry.amount;
        (revenue ? data.revenue : data.expenses).append(std::move(entry));
    }
    return data;
}

BalanceSheetData balanceSheetOf(const QList<LedgerAccountRow> &rows)
{
    BalanceSheetData data;
    Money revenue;
    Money expenses;
    for (const LedgerAccountRow &row : rows) {
        const bool debitSide = row.type == QLatin1String("asset") || row.type == QLatin1String("expense");
        ReportEntry entry = entryOf(row, normalAmount(row, debitSide));
        if (row.type == QLatin1String("asset")) {
            data.totalAssets += entry.amount;
            data.assets.append(std::move(entry));
        } else if (row.type == QLatin1String("liability")) {
            data.totalLiabilities += entry.amount;
            data.liabilities.append(std::move(entry));
        } else if (row.type == QLatin1String("equity")) {
            data.equitySum += entry.amount;
            data.equity.append(std::move(entry));
        } else if (row.type == QLatin1String("revenue")) {
            revenue += entry.amount;
        } else {
            expenses += entry.amount;
        }
    }
    data.netIncome = revenue - expenses;
    return data;
}

namespace {

QStringList typesOf(std::initializer_list<const char *> names)
{
    QStringList types;
    for (const char *name : names)
        types.append(QLatin1StringView(name));
    return types;
}

template <typename Build> auto reportOf(AppDatabase &database, LedgerRange range, QStringList types, Build build)
{
    return database.run([range = std::move(range), types = std::move(types), build](db::Connection &connection) {
        return build(accountRows(connection, range, types));
    });
}

} // namespace

QCoro::Task<TrialBalanceData> trialBalance(AppDatabase &database, LedgerRange range)
{
    return reportOf(database, std::move(range), {}, &trialBalanceOf);
}

QCoro::Task<ProfitLossData> profitLoss(AppDatabase &database, LedgerRange range)
{
    return reportOf(database, std::move(range), typesOf({"expense", "revenue"}), &profitLossOf);
}

QCoro::Task<BalanceSheetData> balanceSheet(AppDatabase &database, std::optional<QDate> asOf)
{
    return reportOf(database, LedgerRange{std::nullopt, asOf},
                    typesOf({"asset", "equity", "expense", "liability", "revenue"}), &balanceSheetOf);
}

} // namespace ledgerreports
