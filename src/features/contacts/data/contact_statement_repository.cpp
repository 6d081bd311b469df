/*
 * Works out a contact's statement and balance from the device's voucher lines and joins them to
 * the server's figures. One base query picks the lines that count; the static reads narrow, list
 * or sum it inside a database job. The combined coroutines ask the server first, and whether it
 * answered decides what the local read takes: only unsynced vouchers after an answer, every
 * counted line after a failure. That order keeps a synced voucher from being counted on both
 * sides.
 */
#include "features/contacts/data/contact_statement_repository.h"

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/db/counted_vouchers.h"
#include "core/db/database_errors.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/utils/local_days.h"
#include "core/utils/make_task.h"
#include "core/utils/money.h"
#include "features/accounts/data/statement_lines.h"
#include "features/contacts/data/contact_balance.h"

#include <QPointer>

namespace {

const VouchersTable &vouchers()
{
    return VouchersTable::instance();
}

const VoucherItemsTable &lines()
{
    return VoucherItemsTable::instance();
}

const AccountsTable &accounts()
{
    return AccountsTable::instance();
}

// The lines that count for a contact (see contact_balance.h), joined to their vouchers and
// accounts, only those of vouchers the server has not taken yet when `pendingOnly`; the
// caller adds the columns.
template <typename C> auto countedLines(C &connection, const QString &contactId, bool pendingOnly)
{
    // Gives one row per line, not per voucher: a voucher of three lines with one on a party
    // account yields one row. The joins are inner, so a line without a matching account drops out.
    auto select = connection.selectOnly(vouchers());
    select.joinWithoutColumns(db::innerJoin(lines(), lines().voucherId.equals(vouchers().id)))
        .joinWithoutColumns(db::innerJoin(accounts(), accounts().id.equals(lines().accountId)))
        .where(vouchers().contactId.equals(contactId) && vouchers().status.isIn(countedvouchers::statuses())
               && accounts().defaultFor.isIn(contactbalance::partyAccountRoles()));
    if (pendingOnly)
        select.where(vouchers().synced.equals(false));
    return select;
}

} // namespace

ContactStatementRepository::ContactStatementRepository(AppDatabase &database, ClientSource client) :
    m_database(database),
    m_client(std::move(client))
{
}

QList<StatementEntry> ContactStatementRepository::statement(db::Connection &connection, const QString &contactId,
                                                            const LocalDayRange &range, bool pendingOnly)
{
    auto select = countedLines(connection, contactId, pendingOnly);
    statementlines::addColumns(select);
    // The lower bound is inclusive and the upper one exclusive. A missing bound leaves its side
    // open, so an empty range covers all dates.
    if (range.from)
        select.where(vouchers().voucherDate.isBiggerOrEqual(localdays::start(*range.from)));
    if (range.to)
        select.where(vouchers().voucherDate.isSmallerThan(localdays::end(*range.to)));
    return statementlines::read(connection, select.description());
}

ContactBalanceSummary ContactStatementRepository::balance(db::Connection &connection, const QString &contactId,
                                                          bool pendingOnly)
{
    auto select = countedLines(connection, contactId, pendingOnly);
    select.addColumns(lines().debit, lines().credit);
    Money debits;
    Money credits;
    // Each amount becomes Money before it is added, so the sums are not run up in doubles, and a
    // null counts as 0. Debits of 100 and 50 with a credit of 30 give a balance of 120; no lines
    // give zeros.
    for (const db::TypedResult &row : select.get()) {
        debits += Money::fromDouble(row.read(lines().debit).value_or(0.0));
        credits += Money::fromDouble(row.read(lines().credit).value_or(0.0));
    }
    return {.balance = debits - credits, .totalDebit = debits, .totalCredit = credits};
}

QCoro::Task<QList<StatementEntry>> ContactStatementRepository::getStatement(QString contactId, LocalDayRange range)
{
    // Passes false for `pendingOnly`: synced and unsynced vouchers both count here, as no server
    // figure is added.
    return m_database.run([contactId = std::move(contactId), range](db::Connection &connection) {
        return statement(connection, contactId, range, false);
    });
}

QCoro::Task<ContactBalanceSummary> ContactStatementRepository::getBalance(QString contactId)
{
    return m_database.run([contactId = std::move(contactId)](db::Connection &connection) {
        return balance(connection, contactId, false);
    });
}

QCoro::Task<ContactStatementResult> ContactStatementRepository::getStatementFromApi(QString contactId,
                                                                                    LocalDayRange range)
{
    // The server's id once the contact has one, else the id as given.
    const ContactsTable &contacts = ContactsTable::instance();
    // Callers pass the local id, while the request must name the server's. An id that matches no
    // row is used as it stands.
    const std::optional<Contact> contact =
        co_await m_database.select(contacts).where(contacts.id.equals(contactId)).getSingleOrNull();
    const QString pathId = contact && contact->serverId ? *contact->serverId : contactId;
    // Asked for anew at each call, and held in a local so that the client stays alive while the
    // request is awaited.
    const std::shared_ptr<HttpClient> client = m_client();
    const HttpResponse answer = co_await client->get(Endpoints::contactStatement(pathId), range.query());
    co_return ContactStatementResult::fromApiBody(answer.body);
}

QCoro::Task<QList<Order>> ContactStatementRepository::getOrdersForContact(QString contactId)
{
    // Matches the id as given, without looking up the server's id. The order id settles the order
    // of equal creation times.
    const OrdersTable &orders = OrdersTable::instance();
    return m_database.select(orders)
        .where(orders.customerId.equals(contactId))
        .orderBy({orders.createdAt.desc(), orders.id.desc()})
        .get();
}

QCoro::Task<QList<StatementEntry>> ContactStatementRepository::statement(QString contactId, LocalDayRange range)
{
    // The server may answer after the container has gone: the database is checked then,
    // and this repository is not touched again.
    const QPointer<AppDatabase> database(&m_database);
    // Stays empty when the request or the reading of its answer fails; everything below branches
    // on that.
    std::optional<ContactStatementResult> server;
    try {
        QCoro::Task<ContactStatementResult> ask = getStatementFromApi(contactId, range);
        server = co_await std::move(ask);
    } catch (const std::exception &) {
        // Without the server, the device's own lines stand.
    }
    if (!database)
        throw db::DatabaseClosedException();
    // The flag is fixed before the job starts. With an answer, a voucher marked synced is skipped,
    // because the server's history is taken to hold it already.
    QCoro::Task<QList<StatementEntry>> read =
        database->run([contactId, range, pendingOnly = server.has_value()](db::Connection &connection) {
            return statement(connection, contactId, range, pendingOnly);
        });
    const QList<StatementEntry> local = co_await std::move(read);
    if (!server)
        co_return local;
    // The server's history, then what it has not taken yet, the running balance going on.
    QList<StatementEntry> entries = server->entries;
    // Goes on from the server's last balance, or from 0 when it sent no entries. After a last
    // balance of 200, a local debit of 50 gives 250 and a credit of 30 then gives 220.
    Money running = entries.isEmpty() ? Money() : entries.constLast().balance;
    // Each entry is a copy whose own balance, counted from 0 by the local read, is replaced. Local
    // lines follow the server's even when their dates are earlier.
    for (StatementEntry entry : local) {
        running += entry.debit - entry.credit;
        entry.balance = running;
        entries.append(std::move(entry));
    }
    co_return entries;
}

QCoro::Task<ContactBalanceSummary> ContactStatementRepository::balance(QString contactId)
{
    const QPointer<AppDatabase> database(&m_database);
    std::optional<ContactBalanceSummary> server;
    try {
        // The empty range asks for all dates, so the closing balance covers the contact's whole
        // history.
        QCoro::Task<ContactStatementResult> ask = getStatementFromApi(contactId, {});
        server = ContactBalanceSummary::fromStatement(co_await std::move(ask));
    } catch (const std::exception &) {
        // Without the server, the stored balance stands with the device's own totals.
    }
    if (!database)
        throw db::DatabaseClosedException();
    QCoro::Task<ContactBalanceSummary> read =
        database->run([contactId, fromServer = server.has_value()](db::Connection &connection) {
            ContactBalanceSummary local = balance(connection, contactId, fromServer);
            // Here the totals cover every counted line, but the balance is the contact's stored
            // one, so it need not equal debits less credits. A contact with no row gets 0.
            if (!fromServer) {
                const ContactsTable &contacts = ContactsTable::instance();
                const std::optional<Contact> contact =
                    connection.select(contacts).where(contacts.id.equals(contactId)).getSingleOrNull();
                local.balance = Money::fromDouble(contact ? contact->balance : 0.0);
            }
            return local;
        });
    const ContactBalanceSummary local = co_await std::move(read);
    // Each figure is added on its own: a server balance of 200 (500 less 300) and pending lines of
    // 20 (50 less 30) give 220, with totals of 550 and 330.
    if (!server)
        co_return local;
    // The server's history and what it has not taken yet.
    co_return ContactBalanceSummary{.balance = server->balance + local.balance,
                                    .totalDebit = server->totalDebit + local.totalDebit,
                                    .totalCredit = server->totalCredit + local.totalCredit};
}
