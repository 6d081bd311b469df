#include "features/accounts/data/account_statement_repository.h"

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/queued_record.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "features/accounts/data/account_sign.h"
#include "features/accounts/data/statement_lines.h"

#include <limits>

namespace {

QString dayText(const QDateTime &at)
{
    return at.date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

AccountStatementRepository::AccountStatementRepository(AppDatabase &database, TenantClient tenantClient) :
    m_database(database),
    m_tenantClient(std::move(tenantClient))
{
}

QList<StatementEntry> AccountStatementRepository::statementLocal(db::Connection &connection, const QString &accountId,
                                                                 const std::optional<QDateTime> &start,
                                                                 const std::optional<QDateTime> &end)
{
    const VoucherItemsTable &items = VoucherItemsTable::instance();
    const VouchersTable &vouchers = VouchersTable::instance();
    auto select = connection.selectOnly(items);
    statementlines::addColumns(select);
    select.joinWithoutColumns(db::innerJoin(vouchers, vouchers.id.equals(items.voucherId)));
    select.where(items.accountId.equals(accountId) && vouchers.status.isIn(countedvouchers::statuses()));
    if (start)
        select.where(vouchers.voucherDate.isBiggerOrEqual(localdays::start(start->date())));
    if (end)
        select.where(vouchers.voucherDate.isSmallerThan(localdays::end(end->date())));
    return statementlines::read(connection, select.description());
}

Money AccountStatementRepository::broughtForward(db::Connection &connection, const QString &accountId,
                                                 const std::optional<QDateTime> &start)
{
    // Without a start no line comes before the statement: only the opening balance does.
    const db::SqlValues arguments{accountId,
                                  start ? localdays::firstSecond(start->date()) : std::numeric_limits<qint64>::min()};
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral("SELECT a.nature AS nature, a.opening_balance AS opening, "
                       "(SELECT COALESCE(SUM(%1), 0) - COALESCE(SUM(%2), 0) FROM voucher_items vi "
                       "JOIN vouchers v ON v.id = vi.voucher_id WHERE vi.account_id = a.id AND v.status IN (%3) "
                       "AND v.voucher_date < ?2) "
                       "AS lines FROM accounts a WHERE a.id = ?1")
            .arg(money::sqlCents(QStringLiteral("vi.debit")), money::sqlCents(QStringLiteral("vi.credit")),
                 countedvouchers::sqlList()),
        arguments);
    if (rows.isEmpty())
        return Money();
    const db::QueryRow &row = rows.constFirst();
    return accountsign::debitSideOf(row.read<QString>(QStringLiteral("nature")),
                                    Money::fromDouble(row.read<double>(QStringLiteral("opening"))))
        + Money::fromCents(row.read<qint64>(QStringLiteral("lines")));
}

QCoro::Task<QList<StatementEntry>> AccountStatementRepository::getStatementLocal(QString accountId,
                                                                                 std::optional<QDateTime> start,
                                                                                 std::optional<QDateTime> end)
{
    return m_database.run(
        [accountId = std::move(accountId), start = std::move(start), end = std::move(end)](db::Connection &connection) {
            return statementLocal(connection, accountId, start, end);
        });
}

QCoro::Task<AccountStatementResult> AccountStatementRepository::getStatementFromApi(QString accountId,
                                                                                    std::optional<QDateTime> start,
                                                                                    std::optional<QDateTime> end)
{
    const std::shared_ptr<HttpClient> client = m_tenantClient();
    auto resolve = m_database.run([accountId](db::Connection &connection) {
        return queuedrecord::payloadId(connection, AccountsTable::instance(), accountId);
    });
    const QString pathId = co_await std::move(resolve);
    QList<QPair<QString, QString>> query;
    if (start)
        query.append({QStringLiteral("from"), dayText(*start)});
    if (end)
        query.append({QStringLiteral("to"), dayText(*end)});
    const HttpResponse response = co_await client->get(Endpoints::accountStatement(pathId), std::move(query));
    co_return AccountStatementResult::fromApiBody(response.body);
}

QCoro::Task<AccountStatementResult>
AccountStatementRepository::statement(QString accountId, std::optional<QDateTime> start, std::optional<QDateTime> end)
{
    QList<StatementEntry> local = co_await getStatementLocal(accountId, start, end);
    if (local.isEmpty()) {
        try {
            co_return co_await getStatementFromApi(accountId, start, end);
        } catch (...) {
            // The server is only a fallback: whatever went wrong, the statement is the local
            // one, without lines.
        }
    }
    const Money opening = co_await m_database.run(
        [accountId, start](db::Connection &connection) { return broughtForward(connection, accountId, start); });
    co_return fromLocalEntries(std::move(local), opening);
}

AccountStatementResult AccountStatementRepository::fromLocalEntries(QList<StatementEntry> entries, Money opening)
{
    AccountStatementResult result;
    Money debits;
    Money credits;
    for (StatementEntry &entry : entries) {
        debits += Money::fromDouble(entry.debit);
        credits += Money::fromDouble(entry.credit);
        entry.balance = (opening + Money::fromDouble(entry.balance)).toDouble();
    }
    result.totalDebit = debits.toDouble();
    result.totalCredit = credits.toDouble();
    result.openingBalance = opening.toDouble();
    result.closingBalance = entries.isEmpty() ? opening.toDouble() : entries.last().balance;
    result.entries = std::move(entries);
    return result;
}
