#include "features/accounts/data/account_statement_repository.h"

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/queued_record.h"
#include "features/accounts/data/statement_lines.h"

namespace {

// A reversed voucher stays in the statement beside its reversal, so the pair nets to 0.
const QList<QString> countedStatuses{QStringLiteral("approved"), QStringLiteral("posted"), QStringLiteral("reversed")};

QDateTime startOfDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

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
    select.where(items.accountId.equals(accountId) && vouchers.status.isIn(countedStatuses));
    if (start)
        select.where(vouchers.voucherDate.isBiggerOrEqual(startOfDay(start->date())));
    if (end)
        select.where(vouchers.voucherDate.isSmallerThan(startOfDay(end->date().addDays(1))));
    return statementlines::read(connection, select.description());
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
    if (!local.isEmpty())
        co_return fromLocalEntries(std::move(local));
    try {
        co_return co_await getStatementFromApi(std::move(accountId), std::move(start), std::move(end));
    } catch (...) {
        // The server is only a fallback: whatever went wrong, the statement is empty.
    }
    co_return AccountStatementResult::empty();
}

AccountStatementResult AccountStatementRepository::fromLocalEntries(QList<StatementEntry> entries)
{
    AccountStatementResult result;
    for (const StatementEntry &entry : entries) {
        result.totalDebit += entry.debit;
        result.totalCredit += entry.credit;
    }
    result.closingBalance = entries.isEmpty() ? 0 : entries.last().balance;
    result.entries = std::move(entries);
    return result;
}
