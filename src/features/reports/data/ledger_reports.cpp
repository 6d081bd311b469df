#include "features/reports/data/ledger_reports.h"

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/db/ledger_day_sums.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_sign.h"

#include <utility>

namespace {

// A range of stored seconds: from `from` (included) to `to` (excluded); none: no bound.
struct Seconds
{
    std::optional<qint64> from;
    std::optional<qint64> to;
};

Seconds secondsOf(const LocalDayRange &range)
{
    return Seconds{range.firstSecond(), range.endSecond()};
}

// Which lines a report counts: those of counted vouchers in the range.
QString countedCondition(const Seconds &range)
{
    QString condition = QStringLiteral("v.status IN (%1)").arg(countedvouchers::sqlList());
    if (range.from)
        condition += QStringLiteral(" AND v.voucher_date >= ?");
    if (range.to)
        condition += QStringLiteral(" AND v.voucher_date < ?");
    return condition;
}

db::SqlValues dateArguments(const Seconds &range)
{
    db::SqlValues arguments;
    if (range.from)
        arguments.append(*range.from);
    if (range.to)
        arguments.append(*range.to);
    return arguments;
}

// What a report reads: a write to any of them between its steps makes it read again.
const QStringList &ledgerTables()
{
    static const QStringList tables{QStringLiteral("accounts"), QStringLiteral("vouchers"),
                                    QStringLiteral("voucher_items")};
    return tables;
}

// The debit and credit lines summed by account id, in cents.
using LineSums = QHash<QString, std::pair<qint64, qint64>>;

// The columns of a step's select: the account and its lines' debits and credits in cents.
QString sumColumns(const QString &lines)
{
    return QStringLiteral("%1account_id AS account_id, SUM(%2) AS debit, SUM(%3) AS credit")
        .arg(lines, money::sqlCents(lines + QStringLiteral("debit")),
             money::sqlCents(lines + QStringLiteral("credit")));
}

void addSums(db::Connection &connection, const QString &sql, const db::SqlValues &arguments, int sign, LineSums &sums,
             QString *lastAccount = nullptr)
{
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments)) {
        const QString account = row.read<QString>(QStringLiteral("account_id"));
        std::pair<qint64, qint64> &sum = sums[account];
        sum.first += sign * row.read<qint64>(QStringLiteral("debit"));
        sum.second += sign * row.read<qint64>(QStringLiteral("credit"));
        if (lastAccount)
            *lastAccount = account;
    }
}

// The counted lines of the range's vouchers, found by their date, added with `sign`.
void addRangeStep(db::Connection &connection, const Seconds &range, LineSums &sums, int sign)
{
    addSums(connection,
            QStringLiteral("SELECT %1 FROM vouchers v CROSS JOIN voucher_items vi ON vi.voucher_id = v.id "
                           "WHERE %2 GROUP BY vi.account_id")
                .arg(sumColumns(QStringLiteral("vi.")), countedCondition(range)),
            dateArguments(range), sign, sums);
}

// The counted lines before `end` (every one without an end), added with `sign`, from the
// ledger's sums: the whole blocks before the UTC day nearest that end, the days of its block
// before that day, then the lines between that day's start and the end (added when the end
// lies after the start, taken off when before), so at most half a day of vouchers is read
// line by line.
void addBalanceStep(db::Connection &connection, std::optional<qint64> end, LineSums &sums, int sign)
{
    const QString sumsOf = QStringLiteral("SELECT account_id, SUM(debit) AS debit, SUM(credit) AS credit FROM %1 "
                                          "GROUP BY account_id");
    if (!end) {
        addSums(connection, sumsOf.arg(QStringLiteral("ledger_block_sums")), {}, sign, sums);
        return;
    }
    const qint64 day = ledgerdaysums::dayOf(*end + ledgerdaysums::daySeconds / 2);
    const qint64 dayStart = day * ledgerdaysums::daySeconds;
    const qint64 block = ledgerdaysums::blockOf(day);
    addSums(connection, sumsOf.arg(QStringLiteral("ledger_block_sums WHERE block < ?")), {block}, sign, sums);
    addSums(connection, sumsOf.arg(QStringLiteral("ledger_day_sums WHERE day >= ? AND day < ?")),
            {block * ledgerdaysums::blockDays, day}, sign, sums);
    if (*end > dayStart)
        addRangeStep(connection, Seconds{dayStart, *end}, sums, sign);
    else if (*end < dayStart)
        addRangeStep(connection, Seconds{*end, dayStart}, sums, -sign);
}

// The leaf active accounts of `types` (every type when empty), by type then code as text,
// with their sums and (`withOpening`) their opening balances; kept with activity or a cent.
QList<LedgerAccountRow> accountsWith(db::Connection &connection, const QStringList &types, const LineSums &sums,
                                     bool withOpening)
{
    QString typeCondition;
    QString order = QStringLiteral("a.code");
    db::SqlValues arguments;
    if (!types.isEmpty()) {
        QStringList marks(types.size(), QStringLiteral("?"));
        // A row without a type is kept so that it is refused, not silently left out.
        typeCondition =
            QStringLiteral(" AND (a.type IS NULL OR lower(a.type) IN (%1))").arg(marks.join(QLatin1Char(',')));
        order = QStringLiteral("lower(a.type), a.code");
        for (const QString &type : types)
            arguments.append(type);
    }
    const QString sql = QStringLiteral("SELECT a.id AS account_id, a.code AS account_code, a.name AS account_name, "
                                       "a.name_ar AS account_name_ar, a.type AS account_type, "
                                       "a.nature AS account_nature, a.opening_balance AS opening_balance "
                                       "FROM accounts a WHERE a.active = 1 AND a.is_parent = 0%1 "
                                       "ORDER BY %2 COLLATE BINARY")
                            .arg(typeCondition, order);
    QList<LedgerAccountRow> rows;
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments)) {
        const std::pair<qint64, qint64> sum = sums.value(row.read<QString>(QStringLiteral("account_id")));
        const std::optional<double> opening = row.readNullable<double>(QStringLiteral("opening_balance"));
        const bool openingCounts = withOpening && opening && !Money::fromDouble(*opening).isZero();
        if (sum.first <= 0 && sum.second <= 0 && opening && !openingCounts)
            continue;
        LedgerAccountRow account = ledgerreports::readRow(row);
        if (!withOpening)
            account.opening = Money();
        account.debit = Money::fromCents(sum.first);
        account.credit = Money::fromCents(sum.second);
        rows.append(std::move(account));
    }
    return rows;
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

// The account in the section of its type.
ReportEntry entryOf(const LedgerAccountRow &row)
{
    return ReportEntry{row.code, row.name, row.nameAr, accountsign::inSection(row.type, row.debitSide())};
}

} // namespace

LedgerRowError::LedgerRowError(const QString &accountCode, Missing missing) :
    AppError(
        QStringLiteral("The account %1 has no %2; the report cannot be made.").arg(accountCode, wordsOf(missing).first),
        QStringLiteral("الحساب %1 بلا %2؛ لا يمكن إعداد التقرير.").arg(accountCode, wordsOf(missing).second))
{
}

Money LedgerAccountRow::debitSide() const
{
    return accountsign::debitSideOf(nature, opening) + debit - credit;
}

Money ProfitLossData::netProfit() const
{
    return ledgerreports::netIncomeOf(totalRevenue, totalExpenses);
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
    account.opening = Money::fromDouble(
        required<double>(row, QStringLiteral("opening_balance"), account.code, LedgerRowError::Missing::Balance));
    return account;
}

QList<LedgerAccountRow> accountRows(db::Connection &connection, const LocalDayRange &range, const QStringList &types)
{
    const Seconds bounds = secondsOf(range);
    LineSums sums;
    addBalanceStep(connection, bounds.to, sums, 1);
    if (bounds.from)
        addBalanceStep(connection, bounds.from, sums, -1);
    return accountsWith(connection, types, sums, !bounds.from);
}

QCoro::Task<QList<LedgerAccountRow>> accountRows(AppDatabase &database, LocalDayRange range, QStringList types)
{
    // A ledger written on and on (a long pull of vouchers) would restart the read for ever:
    // after a few tries it is read in one job, which nothing can cut into.
    constexpr int stepwiseTries = 3;
    const Seconds bounds = secondsOf(range);
    for (int attempt = 0; attempt < stepwiseTries; ++attempt) {
        const quint64 writes = database.writesTo(ledgerTables());
        const auto unchanged = [&database, writes] { return database.writesTo(ledgerTables()) == writes; };
        auto sums = std::make_shared<LineSums>();
        co_await database.run([to = bounds.to, sums](db::Connection &c) { addBalanceStep(c, to, *sums, 1); });
        bool read = unchanged();
        if (read && bounds.from) {
            co_await database.run(
                [from = bounds.from, sums](db::Connection &c) { addBalanceStep(c, from, *sums, -1); });
            read = unchanged();
        }
        if (!read)
            continue;
        QList<LedgerAccountRow> rows =
            co_await database.run([types, sums, withOpening = !bounds.from](db::Connection &c) {
                return accountsWith(c, types, *sums, withOpening);
            });
        if (unchanged())
            co_return rows;
    }
    co_return co_await database.run([range = std::move(range), types = std::move(types)](db::Connection &c) {
        return accountRows(c, range, types);
    });
}

TrialBalanceData trialBalanceOf(const QList<LedgerAccountRow> &rows)
{
    TrialBalanceData data;
    for (const LedgerAccountRow &row : rows) {
        const Money net = row.debitSide();
        TrialBalanceEntry entry{row.code, row.name, row.nameAr, {}, {}};
        (net.isNegative() ? entry.credit : entry.debit) = net.abs();
        data.totalDebit += entry.debit;
        data.totalCredit += entry.credit;
        data.entries.append(std::move(entry));
    }
    return data;
}

Money netIncomeOf(Money revenue, Money expenses)
{
    return revenue - expenses;
}

ProfitLossData profitLossOf(const QList<LedgerAccountRow> &rows)
{
    ProfitLossData data;
    for (const LedgerAccountRow &row : rows) {
        const bool revenue = row.type == QLatin1String("revenue");
        ReportEntry entry = entryOf(row);
        (revenue ? data.totalRevenue : data.totalExpenses) += entry.amount;
        (revenue ? data.revenue : data.expenses).append(std::move(entry));
    }
    return data;
}

BalanceSheetData balanceSheetOf(const QList<LedgerAccountRow> &rows)
{
    BalanceSheetData data;
    QList<LedgerAccountRow> income;
    for (const LedgerAccountRow &row : rows) {
        if (row.type == QLatin1String("revenue") || row.type == QLatin1String("expense")) {
            income.append(row);
            continue;
        }
        ReportEntry entry = entryOf(row);
        if (row.type == QLatin1String("asset")) {
            data.totalAssets += entry.amount;
            data.assets.append(std::move(entry));
        } else if (row.type == QLatin1String("liability")) {
            data.totalLiabilities += entry.amount;
            data.liabilities.append(std::move(entry));
        } else {
            data.equitySum += entry.amount;
            data.equity.append(std::move(entry));
        }
    }
    data.netIncome = profitLossOf(income).netProfit();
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

} // namespace

QCoro::Task<TrialBalanceData> trialBalance(AppDatabase &database, LocalDayRange range)
{
    co_return trialBalanceOf(co_await accountRows(database, LocalDayRange{std::nullopt, range.to}, {}));
}

QCoro::Task<ProfitLossData> profitLoss(AppDatabase &database, LocalDayRange range)
{
    co_return profitLossOf(co_await accountRows(database, std::move(range), typesOf({"expense", "revenue"})));
}

QCoro::Task<BalanceSheetData> balanceSheet(AppDatabase &database, LocalDayRange range)
{
    co_return balanceSheetOf(co_await accountRows(database, LocalDayRange{std::nullopt, range.to},
                                                  typesOf({"asset", "equity", "expense", "liability", "revenue"})));
}

} // namespace ledgerreports
