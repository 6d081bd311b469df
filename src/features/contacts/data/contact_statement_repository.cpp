#include "features/contacts/data/contact_statement_repository.h"

#include "core/api/endpoints.h"
#include "core/api/http_client.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/utils/make_task.h"
#include "core/utils/money.h"
#include "features/accounts/data/statement_lines.h"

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

// A reversed voucher counts with its reversal (approved), so the two net to 0.
const QList<QString> countedStatuses{QStringLiteral("approved"), QStringLiteral("posted"), QStringLiteral("reversed")};

// The lines that count for a contact (see the class comment), joined to their vouchers and
// accounts; the caller adds the columns.
template <typename C> auto countedLines(C &connection, const QString &contactId)
{
    auto select = connection.selectOnly(vouchers());
    select.joinWithoutColumns(db::innerJoin(lines(), lines().voucherId.equals(vouchers().id)))
        .joinWithoutColumns(db::innerJoin(accounts(), accounts().id.equals(lines().accountId)))
        .where(
            vouchers().contactId.equals(contactId) && vouchers().status.isIn(countedStatuses)
            && accounts().defaultFor.isIn({QStringLiteral("accounts_receivable"), QStringLiteral("accounts_payable")}));
    return select;
}

// A day's bound as the stored voucher dates count it: its local midnight.
QDateTime midnightOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

ContactStatementRepository::ContactStatementRepository(AppDatabase &database, ClientSource client) :
    m_database(database),
    m_client(std::move(client))
{
}

QList<StatementEntry> ContactStatementRepository::statement(db::Connection &connection, const QString &contactId,
                                                            const StatementRange &range)
{
    auto select = countedLines(connection, contactId);
    statementlines::addColumns(select);
    if (range.start)
        select.where(vouchers().voucherDate.isBiggerOrEqual(midnightOf(*range.start)));
    if (range.end)
        select.where(vouchers().voucherDate.isSmallerThan(midnightOf(range.end->addDays(1))));
    return statementlines::read(connection, select.description());
}

ContactBalanceSummary ContactStatementRepository::balance(db::Connection &connection, const QString &contactId)
{
    auto select = countedLines(connection, contactId);
    select.addColumns(lines().debit, lines().credit);
    Money debits;
    Money credits;
    for (const db::TypedResult &row : select.get()) {
        debits += Money::fromDouble(row.read(lines().debit).value_or(0.0));
        credits += Money::fromDouble(row.read(lines().credit).value_or(0.0));
    }
    return {
        .balance = (debits - credits).toDouble(), .totalDebit = debits.toDouble(), .totalCredit = credits.toDouble()};
}

QCoro::Task<QList<StatementEntry>> ContactStatementRepository::getStatement(QString contactId, StatementRange range)
{
    return m_database.run([contactId = std::move(contactId), range](db::Connection &connection) {
        return statement(connection, contactId, range);
    });
}

QCoro::Task<ContactBalanceSummary> ContactStatementRepository::getBalance(QString contactId)
{
    return m_database.run(
        [contactId = std::move(contactId)](db::Connection &connection) { return balance(connection, contactId); });
}

QCoro::Task<ContactStatementResult> ContactStatementRepository::getStatementFromApi(QString contactId,
                                                                                    StatementRange range)
{
    // The server's id once the contact has one, else the id as given.
    const ContactsTable &contacts = ContactsTable::instance();
    const std::optional<Contact> contact =
        co_await m_database.select(contacts).where(contacts.id.equals(contactId)).getSingleOrNull();
    const QString pathId = contact && contact->serverId ? *contact->serverId : contactId;
    QList<QPair<QString, QString>> query;
    if (range.start)
        query.append({QStringLiteral("from"), dayText(*range.start)});
    if (range.end)
        query.append({QStringLiteral("to"), dayText(*range.end)});
    const std::shared_ptr<HttpClient> client = m_client();
    const HttpResponse answer = co_await client->get(Endpoints::contactStatement(pathId), std::move(query));
    co_return ContactStatementResult::fromApiBody(answer.body);
}

QCoro::Task<QList<Order>> ContactStatementRepository::getOrdersForContact(QString contactId)
{
    const OrdersTable &orders = OrdersTable::instance();
    return m_database.select(orders)
        .where(orders.customerId.equals(contactId))
        .orderBy({orders.createdAt.desc(), orders.id.desc()})
        .get();
}

QCoro::Task<QList<StatementEntry>> ContactStatementRepository::statement(QString contactId, StatementRange range)
{
    QList<StatementEntry> local = co_await getStatement(contactId, range);
    if (!local.isEmpty())
        co_return local;
    try {
        co_return (co_await getStatementFromApi(contactId, range)).entries;
    } catch (const std::exception &) {
        // The server's statement is only a fallback: its failure shows the empty local one.
    }
    co_return local;
}

QCoro::Task<ContactBalanceSummary> ContactStatementRepository::balance(QString contactId)
{
    const ContactBalanceSummary local = co_await getBalance(contactId);
    if (!local.isEmpty())
        co_return local;
    try {
        co_return ContactBalanceSummary::fromStatement(co_await getStatementFromApi(contactId, {}));
    } catch (const std::exception &) {
        // As for the statement: the local figures stand.
    }
    co_return local;
}
