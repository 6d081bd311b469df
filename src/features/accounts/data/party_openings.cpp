/*
 * Works out which part of a customer's or supplier's stored balance its counted voucher lines on
 * the receivable and payable accounts leave unexplained. One select brings each contact's balance
 * and line sum in cents, partyOf() turns the row into a Party, and openingOf() takes the
 * difference, picks the side it stands on and drops what was not asked for. openingOf() needs no
 * connection, so the rule can also be applied to figures got another way.
 */
#include "features/accounts/data/party_openings.h"

#include "core/db/connection.h"
#include "core/db/counted_vouchers.h"
#include "features/accounts/data/account_repository.h"

namespace partyopenings {

namespace {

// partyOf() reads the columns by these aliases, so a renamed alias has to change there too.
const QString partyColumns = QStringLiteral("c.id AS contact_id, c.name AS name, c.name_ar AS name_ar, "
                                            "c.is_customer AS is_customer, c.is_supplier AS is_supplier");

Party partyOf(const db::QueryRow &row)
{
    return {.contactId = row.read<QString>(QStringLiteral("contact_id")),
            .name = row.read<QString>(QStringLiteral("name")),
            .nameAr = row.readNullable<QString>(QStringLiteral("name_ar")),
            .customer = row.read<qint64>(QStringLiteral("is_customer")) != 0,
            .supplier = row.read<qint64>(QStringLiteral("is_supplier")) != 0,
            .balanceCents = row.read<qint64>(QStringLiteral("balance"))};
}

} // namespace

QHash<QString, Opening> of(db::Connection &connection, std::optional<Side> side,
                           const std::optional<QString> &contactId)
{
    // The party lines summed by contact before the contacts are joined (the lines found from
    // the role accounts' index), each line to the cent as Money rounds it.
    const QString sql =
        QStringLiteral(
            "SELECT %7, %1 AS balance, COALESCE(s.share, 0) AS lines FROM contacts c LEFT JOIN "
            "(SELECT v.contact_id AS contact_id, SUM(%2 - %3) AS share FROM voucher_items vi "
            "JOIN vouchers v ON v.id = vi.voucher_id "
            "WHERE vi.account_id IN (SELECT id FROM accounts WHERE default_for IN (?1, ?2)) "
            "AND v.status IN (%4) AND v.contact_id IS NOT NULL %5 GROUP BY v.contact_id) s ON s.contact_id = c.id "
            "WHERE (c.is_customer = 1 OR c.is_supplier = 1) AND balance <> lines %6")
            .arg(money::sqlCents(QStringLiteral("c.balance")), money::sqlCents(QStringLiteral("vi.debit")),
                 money::sqlCents(QStringLiteral("vi.credit")), countedvouchers::sqlList(),
                 contactId ? QStringLiteral("AND v.contact_id = ?3") : QString(),
                 contactId ? QStringLiteral("AND c.id = ?3") : QString(), partyColumns);
    // Bound by position: the roles are ?1 and ?2, and the contact's id has to come third, since
    // both optional conditions name it ?3.
    db::SqlValues arguments = db::sqlValues(AccountRole::accountsReceivable, AccountRole::accountsPayable);
    if (contactId)
        arguments.append(db::sqlValues(*contactId));
    QHash<QString, Opening> openings;
    // A contact without counted lines still has a row, with lines of 0, so its whole balance is
    // brought forward.
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments)) {
        const Party party = partyOf(row);
        if (std::optional<Opening> opening = openingOf(party, row.read<qint64>(QStringLiteral("lines")), side))
            openings.insert(party.contactId, std::move(*opening));
    }
    return openings;
}

std::optional<Opening> openingOf(const Party &party, qint64 linesCents, std::optional<Side> side)
{
    // A balance of 50000 cents with lines of 30000 leaves 20000; with lines of 65000 it leaves
    // -15000.
    const Money amount = Money::fromCents(party.balanceCents - linesCents);
    if (amount.cents() == 0)
        return std::nullopt;
    // Only a contact that is both goes by the sign: -15000 stands with the payables, 20000 with
    // the receivables. A plain customer stays with the receivables even below 0.
    const Side standsOn = party.customer && party.supplier ? (amount.isNegative() ? Side::Payable : Side::Receivable)
        : party.supplier                                   ? Side::Payable
                                                           : Side::Receivable;
    if (side && standsOn != *side)
        return std::nullopt;
    return Opening{
        .contactId = party.contactId, .name = party.name, .nameAr = party.nameAr, .amount = amount, .side = standsOn};
}

} // namespace partyopenings
