/*
 * Puts an account's statement together from the voucher lines on the device and asks the tenant
 * API when there are none in the range. statement() leads: it reads the local lines, whose running
 * balances start from 0, then tries the server if the list is empty, and otherwise adds the
 * balance brought forward through fromLocalEntries. The lines and the balance brought forward must
 * agree on the counted statuses and on where the range starts, or a voucher would be counted twice
 * or missed.
 */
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

AccountStatementRepository::AccountStatementRepository(AppDatabase &database, TenantClient tenantClient) :
    m_database(database),
    m_tenantClient(std::move(tenantClient))
{
}

QList<StatementEntry> AccountStatementRepository::statementLocal(db::Connection &connection, const QString &accountId,
                                                                 const LocalDayRange &range)
{
    const VoucherItemsTable &items = VoucherItemsTable::instance();
    const VouchersTable &vouchers = VouchersTable::instance();
    auto select = connection.selectOnly(items);
    statementlines::addColumns(select);
    // Status and date stand on the voucher, not on its lines, so the filters below need this join.
    select.joinWithoutColumns(db::innerJoin(vouchers, vouchers.id.equals(items.voucherId)));
    select.where(items.accountId.equals(accountId) && vouchers.status.isIn(countedvouchers::statuses()));
    if (range.from)
        select.where(vouchers.voucherDate.isBiggerOrEqual(localdays::start(*range.from)));
    // The bound is the end of the last day, not its start, so a voucher dated at any hour of that
    // day is still included.
    if (range.to)
        select.where(vouchers.voucherDate.isSmallerThan(localdays::end(*range.to)));
    return statementlines::read(connection, select.description());
}

Money AccountStatementRepository::broughtForward(db::Connection &connection, const QString &accountId,
                                                 const LocalDayRange &range)
{
    // Without a start no line comes before the statement: only the opening balance does.
    const db::SqlValues arguments{accountId, range.firstSecond().value_or(std::numeric_limits<qint64>::min())};
    // Gives one row for a known account: its opening balance and the sum of its earlier counted
    // lines in cents. SUM over no rows is NULL, so COALESCE turns an account without earlier lines
    // into 0.
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral("SELECT a.nature AS nature, a.opening_balance AS opening, "
                       "(SELECT COALESCE(SUM(%1), 0) - COALESCE(SUM(%2), 0) FROM voucher_items vi "
                       "JOIN vouchers v ON v.id = vi.voucher_id WHERE vi.account_id = a.id AND v.status IN (%3) "
                       "AND v.voucher_date < ?2) "
                       "AS lines FROM accounts a WHERE a.id = ?1")
            .arg(money::sqlCents(QStringLiteral("vi.debit")), money::sqlCents(QStringLiteral("vi.credit")),
                 countedvouchers::sqlList()),
        arguments);
    // The account is not on this device, so nothing is brought forward.
    if (rows.isEmpty())
        return Money();
    const db::QueryRow &row = rows.constFirst();
    // Only the opening balance is turned, as the lines are already debits less credits. A credit
    // account with opening 100 and earlier lines of 30 debit and 50 credit brings forward -100 +
    // (30 - 50) = -120.
    return accountsign::debitSideOf(row.read<QString>(QStringLiteral("nature")),
                                    Money::fromDouble(row.read<double>(QStringLiteral("opening"))))
        + Money::fromCents(row.read<qint64>(QStringLiteral("lines")));
}

QCoro::Task<QList<StatementEntry>> AccountStatementRepository::getStatementLocal(QString accountId, LocalDayRange range)
{
    return m_database.run([accountId = std::move(accountId), range](db::Connection &connection) {
        return statementLocal(connection, accountId, range);
    });
}

QCoro::Task<AccountStatementResult> AccountStatementRepository::getStatementFromApi(QString accountId,
                                                                                    LocalDayRange range)
{
    // Held for the whole coroutine, so the client outlives the awaits below even if a sign-in
    // change replaces it meanwhile.
    const std::shared_ptr<HttpClient> client = m_tenantClient();
    auto resolve = m_database.run([accountId](db::Connection &connection) {
        return queuedrecord::payloadId(connection, AccountsTable::instance(), accountId);
    });
    const QString pathId = co_await std::move(resolve);
    const HttpResponse response = co_await client->get(Endpoints::accountStatement(pathId), range.query());
    co_return AccountStatementResult::fromApiBody(response.body);
}

QCoro::Task<AccountStatementResult> AccountStatementRepository::statement(QString accountId, LocalDayRange range)
{
    QList<StatementEntry> local = co_await getStatementLocal(accountId, range);
    if (local.isEmpty()) {
        // Only the server call is inside the try, so a failure of the local read above or of the
        // balance below still reaches the caller. A server statement is returned as it came,
        // without the local opening balance added.
        try {
            co_return co_await getStatementFromApi(accountId, range);
        } catch (...) {
            // The server is only a fallback: whatever went wrong, the statement is the local
            // one, without lines.
        }
    }
    const Money opening = co_await m_database.run(
        [accountId, range](db::Connection &connection) { return broughtForward(connection, accountId, range); });
    co_return fromLocalEntries(std::move(local), opening);
}

AccountStatementResult AccountStatementRepository::fromLocalEntries(QList<StatementEntry> entries, Money opening)
{
    AccountStatementResult result;
    Money debits;
    Money credits;
    for (StatementEntry &entry : entries) {
        debits += entry.debit;
        credits += entry.credit;
        // The opening balance shifts each running balance equally. With opening 100 and lines of
        // 50 debit and 20 credit, the balances 50 and 30 become 150 and 130. The statement closes
        // at 130, and the totals stay 50 and 20.
        entry.balance += opening;
    }
    result.totalDebit = debits;
    result.totalCredit = credits;
    result.openingBalance = opening;
    // Read before the entries are moved into the result below. Without lines the statement closes
    // where it opened.
    result.closingBalance = entries.isEmpty() ? opening : entries.last().balance;
    result.entries = std::move(entries);
    return result;
}
