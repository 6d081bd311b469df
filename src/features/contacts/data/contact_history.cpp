/*
 * Keeps each contact's stored history equal to its balance brought forward. refresh() takes the
 * contacts that unexplained() finds out of step, fetches their statements one by one and passes
 * the entries to store(), which replaces the contact's rows. store() also keeps whatever the
 * entries do not explain, so the sums agree and unexplained() passes over the contact the next
 * time.
 */
#include "features/contacts/data/contact_history.h"

#include "core/api/endpoints.h"
#include "core/api/http_error.h"
#include "core/db/connection.h"
#include "core/db/counted_vouchers.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_logging.h"
#include "core/utils/money.h"
#include "features/accounts/data/party_openings.h"
#include "features/contacts/data/contact_statement_types.h"

#include <QHash>
#include <QSet>

namespace {

// Statements asked for by one pull; the rest wait for the next.
constexpr int statementsPerPull = 50;

const ContactHistoryTable &history()
{
    return ContactHistoryTable::instance();
}

} // namespace

QList<std::pair<QString, QString>> contacthistory::unexplained(db::Connection &connection, int limit)
{
    // Summed and compared in whole cents, so rounding of the stored doubles cannot make equal
    // amounts differ.
    QHash<QString, Money> stored;
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral("SELECT contact_id, SUM(%1) AS cents FROM contact_history GROUP BY contact_id")
                 .arg(money::sqlCents(QStringLiteral("amount"))),
             {}))
        stored.insert(row.read<QString>(QStringLiteral("contact_id")),
                      Money::fromCents(row.read<qint64>(QStringLiteral("cents"))));
    QStringList ids;
    for (const partyopenings::Side side : {partyopenings::Side::Receivable, partyopenings::Side::Payable}) {
        for (const partyopenings::Opening &opening : partyopenings::of(connection, side)) {
            // take() also removes the contact from `stored`, so what remains after the loops is
            // history without an opening. A contact with no history compares as zero: an opening
            // of 100 lists it, as does a stored sum of 70, while a stored 100 does not.
            if (stored.take(opening.contactId) != opening.amount)
                ids.append(opening.contactId);
        }
    }
    // A history left over once nothing is brought forward is asked again too.
    ids.append(stored.keys());
    const ContactsTable &contacts = ContactsTable::instance();
    QList<std::pair<QString, QString>> found;
    // The statement is asked for by server id, so contacts without one are filtered out and take
    // up none of the limit.
    for (const db::TypedResult &row : connection.selectOnly(contacts)
                                          .addColumns(contacts.id, contacts.serverId)
                                          .where(contacts.id.isIn(ids) && contacts.serverId.isNotNull())
                                          .orderBy({contacts.id.asc()})
                                          .limit(limit)
                                          .get())
        found.append({*row.read(contacts.id), *row.read(contacts.serverId)});
    return found;
}

void contacthistory::store(db::Connection &connection, const QString &contactId, const QList<StatementEntry> &entries)
{
    const VouchersTable &vouchers = VouchersTable::instance();
    // Numbers of the contact's counted vouchers on the device. Their entries are skipped below,
    // since keeping them would count those amounts twice.
    QSet<QString> held;
    for (const db::TypedResult &row :
         connection.selectOnly(vouchers)
             .addColumns(vouchers.voucherNumber)
             .where(vouchers.contactId.equals(contactId) && vouchers.status.isIn(countedvouchers::statuses()))
             .get())
        held.insert(*row.read(vouchers.voucherNumber));
    // The old rows go first, so storing a statement again replaces the history instead of adding
    // to it.
    connection.deleteFrom(history()).where(history().contactId.equals(contactId)).go();
    const auto keep = [&](const QDateTime &date, Money amount) {
        connection.into(history()).insert(
            ContactHistoryCompanion::insert({.contactId = contactId, .date = date, .amount = amount.toDouble()}));
    };
    // Sum of the rows kept with a date. For an opening of 100 and kept amounts of 60 and -10 it
    // reaches 50, and the other 50 is stored at the epoch, so the rows add up to 100.
    Money dated;
    for (const StatementEntry &entry : entries) {
        if (!entry.voucherNumber.isEmpty() && held.contains(entry.voucherNumber))
            continue;
        const Money amount = entry.debit - entry.credit;
        // An entry without a valid date is not added to `dated`, so its amount ends up in the
        // undated rest.
        if (amount.isZero() || !entry.date.isValid())
            continue;
        keep(entry.date, amount);
        dated += amount;
    }
    // What no line dates (the contact's balance before the statement's first line, or a
    // booking such as a return that names no voucher of it) is older than every line, as the
    // agings take it. Kept, so the history adds up to the balance brought forward it was read
    // for, and the statement is asked again only once that balance moves.
    const Money undated = partyopenings::of(connection, std::nullopt, contactId).value(contactId).amount - dated;
    if (!undated.isZero())
        keep(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), undated);
}

QCoro::Task<> contacthistory::refresh(DataSyncService &service)
{
    // The list is read on its own and each statement written in its own transaction, so none stays
    // open during a request.
    QCoro::Task<QList<std::pair<QString, QString>>> read =
        service.database().run([](db::Connection &connection) { return unexplained(connection, statementsPerPull); });
    const QList<std::pair<QString, QString>> contacts = co_await std::move(read);
    for (const auto &[contactId, serverId] : contacts) {
        ContactStatementResult statement;
        try {
            QCoro::Task<HttpResponse> asked = service.fetch(Endpoints::contactStatement(serverId));
            const HttpResponse answer = co_await std::move(asked);
            statement = ContactStatementResult::fromApiBody(answer.body);
        } catch (const HttpError &error) {
            // A lost connection would fail the remaining requests as well, so it ends the whole
            // refresh and goes to the caller. Histories already stored stay; the other contacts
            // are still unexplained and come up again.
            if (error.isConnectionLost())
                throw;
            qCWarning(lcDataSync).noquote()
                << "DataSyncService: the statement of contact" << serverId << "was not read:" << error.what();
            continue;
        } catch (const std::exception &error) {
            // Covers other failures, such as a body that cannot be parsed: this contact is skipped
            // before store(), so its rows stay, and the loop goes on.
            qCWarning(lcDataSync).noquote()
                << "DataSyncService: the statement of contact" << serverId << "was not read:" << error.what();
            continue;
        }
        // One transaction, so the delete and the inserts in store() take effect together or not at
        // all.
        QCoro::Task<> write =
            service.database().transaction([contactId, entries = statement.entries](db::Connection &connection) {
                store(connection, contactId, entries);
            });
        co_await std::move(write);
    }
}
