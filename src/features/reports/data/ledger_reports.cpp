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

QString countedCondition(const LocalDayRange &range)
{
    return countedCondition(secondsOf(range));
}

db::SqlValues dateArguments(const LocalDayRange &range)
{
    return dateArguments(secondsOf(range));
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

// How the lines are summed: for balances at an end (no start), from the ledger's day sums in
// one step; for a range of few vouchers (a day, a week), the counted lines of
// the range's vouchers, found by their date, in one step; else, when most vouchers count,
// every line from the account index (no voucher visited) less the lines of the vouchers that
// do not count; else the counted vouchers' lines, from each voucher through the voucher_id
// index. The last two walk the vouchers by rowid, a window of them per step.
struct SumPlan
{
    std::optional<qint64> daySumsTo;
    bool fewInRange = false;
    bool mostCount = false;
    qint64 lastVoucher = 0;
};

SumPlan planOf(db::Connection &connection, const LocalDayRange &range, const LedgerSteps &steps)
{
    if (!range.from && range.to)
        return SumPlan{.daySumsTo = secondsOf(range).to};
    if (range.from) {
        // Counted from the date index, up to one step's worth.
        db::SqlValues arguments = dateArguments(range);
        arguments.append(steps.vouchers + 1);
        const qint64 inRange =
            connection
                .rawSelect(QStringLiteral("SELECT count(*) AS vouchers FROM (SELECT 1 FROM vouchers WHERE "
                                          "voucher_date >= ?%1 LIMIT ?)")
                               .arg(range.to ? QStringLiteral(" AND voucher_date < ?") : QString()),
                           arguments)
                .constFirst()
                .read<qint64>(QStringLiteral("vouchers"));
        if (inRange <= steps.vouchers)
            return SumPlan{.fewInRange = true};
    }
    const db::QueryRow share =
        connection
            .rawSelect(QStringLiteral("SELECT count(*) AS vouchers, COALESCE(SUM(%1), 0) AS counted, "
                                      "COALESCE(max(v.rowid), 0) AS last FROM vouchers v")
                           .arg(countedCondition(range)),
                       dateArguments(range))
            .constFirst();
    return SumPlan{.mostCount = share.read<qint64>(QStringLiteral("counted")) * 2
                       > share.read<qint64>(QStringLiteral("vouchers")),
                   .lastVoucher = share.read<qint64>(QStringLiteral("last"))};
}

// The counted lines of the range's vouchers, found by their date, added with `sign`.
void addRangeStep(db::Connection &connection, const Seconds &range, LineSums &sums, int sign = 1)
{
    addSums(connection,
            QStringLiteral("SELECT %1 FROM vouchers v CROSS JOIN voucher_items vi ON vi.voucher_id = v.id "
                           "WHERE %2 GROUP BY vi.account_id")
                .arg(sumColumns(QStringLiteral("vi.")), countedCondition(range)),
            dateArguments(range), sign, sums);
}

// The counted lines up to the range's end, from the ledger's day sums: the whole UTC days
// before the day nearest that end, then the lines between that day's start and the end (added
// when the end lies after the start, taken off when before), so at most half a day of
// vouchers is read line by line.
void addDaySumsStep(db::Connection &connection, qint64 end, LineSums &sums)
{
    const qint64 day = ledgerdaysums::dayOf(end + ledgerdaysums::daySeconds / 2);
    const qint64 dayStart = day * ledgerdaysums::daySeconds;
    addSums(connection,
            QStringLiteral("SELECT account_id, SUM(debit) AS debit, SUM(credit) AS credit FROM ledger_day_sums "
                           "WHERE day < ? GROUP BY account_id"),
            {day}, 1, sums);
    if (end > dayStart)
        addRangeStep(connection, Seconds{dayStart, end}, sums);
    else if (end < dayStart)
        addRangeStep(connection, Seconds{end, dayStart}, sums, -1);
}

// One step over the account index: the accounts after `after` up to the one about `lines`
// lines further (all of its lines: an account is never split). Gives the last account read,
// or nothing once no line is left.
std::optional<QString> addIndexStep(db::Connection &connection, const QString &after, qint64 lines, LineSums &sums)
{
    QString last;
    addSums(connection,
            QStringLiteral("SELECT %1 FROM voucher_items "
                           "WHERE account_id > ?1 AND account_id <= COALESCE((SELECT account_id FROM voucher_items "
                           "WHERE account_id > ?1 ORDER BY account_id LIMIT 1 OFFSET ?2), "
                           "(SELECT max(account_id) FROM voucher_items)) GROUP BY account_id ORDER BY account_id")
                .arg(sumColumns(QString())),
            {after, qMax<qint64>(lines - 1, 0)}, 1, sums, &last);
    return last.isEmpty() ? std::nullopt : std::optional(last);
}

// One step over the vouchers with rowids in (after, after + count]: the lines of those meeting
// (or, with `counted` false, failing) the range's condition, added with `sign`.
void addVoucherStep(db::Connection &connection, const LocalDayRange &range, bool counted, qint64 after, qint64 count,
                    LineSums &sums)
{
    const QString condition =
        counted ? countedCondition(range) : QStringLiteral("NOT (%1)").arg(countedCondition(range));
    db::SqlValues arguments{after, after + count};
    arguments.append(dateArguments(range));
    addSums(connection,
            QStringLiteral("SELECT %1 FROM vouchers v CROSS JOIN voucher_items vi ON vi.voucher_id = v.id "
                           "WHERE v.rowid > ? AND v.rowid <= ? AND %2 GROUP BY vi.account_id")
                .arg(sumColumns(QStringLiteral("vi.")), condition),
            arguments, counted ? 1 : -1, sums);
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

QList<LedgerAccountRow> accountRows(db::Connection &connection, const LocalDayRange &range, const QStringList &types,
                                    LedgerSteps steps)
{
    LineSums sums;
    const SumPlan plan = planOf(connection, range, steps);
    if (plan.daySumsTo)
        addDaySumsStep(connection, *plan.daySumsTo, sums);
    if (plan.fewInRange)
        addRangeStep(connection, secondsOf(range), sums);
    if (plan.mostCount) {
        QString after;
        while (std::optional<QString> last = addIndexStep(connection, after, steps.lines, sums))
            after = *last;
    }
    for (qint64 after = 0; after < plan.lastVoucher; after += steps.vouchers)
        addVoucherStep(connection, range, !plan.mostCount, after, steps.vouchers, sums);
    return accountsWith(connection, types, sums, !range.from);
}

QCoro::Task<QList<LedgerAccountRow>> accountRows(AppDatabase &database, LocalDayRange range, QStringList types,
                                                 LedgerSteps steps)
{
    // A ledger written on and on (a long pull of vouchers) would restart the read for ever:
    // after a few tries it is read in one job, which nothing can cut into.
    constexpr int stepwiseTries = 3;
    for (int attempt = 0; attempt < stepwiseTries; ++attempt) {
        const quint64 writes = database.writesTo(ledgerTables());
        const auto unchanged = [&database, writes] { return database.writesTo(ledgerTables()) == writes; };
        auto sums = std::make_shared<LineSums>();
        const SumPlan plan =
            co_await database.run([range, steps](db::Connection &c) { return planOf(c, range, steps); });
        bool read = unchanged();
        if (read && plan.daySumsTo) {
            co_await database.run([to = *plan.daySumsTo, sums](db::Connection &c) { addDaySumsStep(c, to, *sums); });
            read = unchanged();
        }
        if (read && plan.fewInRange) {
            co_await database.run([range, sums](db::Connection &c) { addRangeStep(c, secondsOf(range), *sums); });
            read = unchanged();
        }
        if (read && plan.mostCount) {
            std::optional<QString> after = QString();
            while (read && after) {
                after = co_await database.run([after = *after, lines = steps.lines, sums](db::Connection &c) {
                    return addIndexStep(c, after, lines, *sums);
                });
                read = unchanged();
            }
        }
        for (qint64 after = 0; read && after < plan.lastVoucher; after += steps.vouchers) {
            co_await database.run([range, counted = !plan.mostCount, after, count = steps.vouchers, sums](
                                      db::Connection &c) { addVoucherStep(c, range, counted, after, count, *sums); });
            read = unchanged();
        }
        if (!read)
            continue;
        QList<LedgerAccountRow> rows =
            co_await database.run([types, sums, withOpening = !range.from](db::Connection &c) {
                return accountsWith(c, types, *sums, withOpening);
            });
        if (unchanged())
            co_return rows;
    }
    co_return co_await database.run([range = std::move(range), types = std::move(types), steps](db::Connection &c) {
        return accountRows(c, range, types, steps);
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

QCoro::Task<TrialBalanceData> trialBalance(AppDatabase &database, LocalDayRange range, LedgerSteps steps)
{
    co_return trialBalanceOf(co_await accountRows(database, LocalDayRange{std::nullopt, range.to}, {}, steps));
}

QCoro::Task<ProfitLossData> profitLoss(AppDatabase &database, LocalDayRange range, LedgerSteps steps)
{
    co_return profitLossOf(co_await accountRows(database, std::move(range), typesOf({"expense", "revenue"}), steps));
}

QCoro::Task<BalanceSheetData> balanceSheet(AppDatabase &database, LocalDayRange range, LedgerSteps steps)
{
    co_return balanceSheetOf(co_await accountRows(database, LocalDayRange{std::nullopt, range.to},
                                                  typesOf({"asset", "equity", "expense", "liability", "revenue"}),
                                                  steps));
}

} // namespace ledgerreports
