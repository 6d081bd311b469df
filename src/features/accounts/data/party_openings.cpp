#include "features/accounts/data/party_openings.h"

#include "core/db/connection.h"
#include "core/db/counted_vouchers.h"
#include "features/accounts/data/account_repository.h"

namespace partyopenings {

QHash<QString, Opening> of(db::Connection &connection, Side side, const std::optional<QString> &contactId)
{
    // The party lines summed by contact before the contacts are joined (the lines found from
    // the role accounts' index), each line to the cent as Money rounds it.
    const QString sql =
        QStringLiteral(
            "SELECT c.id AS contact_id, c.name AS name, c.name_ar AS name_ar, c.is_customer AS is_customer, "
            "c.is_supplier AS is_supplier, %1 - COALESCE(s.share, 0) AS opening FROM contacts c LEFT JOIN "
            "(SELECT v.contact_id AS contact_id, SUM(%2 - %3) AS share FROM voucher_items vi "
            "JOIN vouchers v ON v.id = vi.voucher_id "
            "WHERE vi.account_id IN (SELECT id FROM accounts WHERE default_for IN (?1, ?2)) "
            "AND v.status IN (%4) AND v.contact_id IS NOT NULL %5 GROUP BY v.contact_id) s ON s.contact_id = c.id "
            "WHERE (c.is_customer = 1 OR c.is_supplier = 1) AND opening <> 0 %6")
            .arg(money::sqlCents(QStringLiteral("c.balance")), money::sqlCents(QStringLiteral("vi.debit")),
                 money::sqlCents(QStringLiteral("vi.credit")), countedvouchers::sqlList(),
                 contactId ? QStringLiteral("AND v.contact_id = ?3") : QString(),
                 contactId ? QStringLiteral("AND c.id = ?3") : QString());
    db::SqlValues arguments = db::sqlValues(AccountRole::accountsReceivable, AccountRole::accountsPayable);
    if (contactId)
        arguments.append(db::sqlValues(*contactId));
    QHash<QString, Opening> openings;
    for (const db::QueryRow &row : connection.rawSelect(sql, arguments)) {
        const Money amount = Money::fromCents(row.read<qint64>(QStringLiteral("opening")));
        const bool customer = row.read<qint64>(QStringLiteral("is_customer")) != 0;
        const bool supplier = row.read<qint64>(QStringLiteral("is_supplier")) != 0;
        const Side standsOn = customer && supplier ? (amount.isNegative() ? Side::Payable : Side::Receivable)
            : supplier                             ? Side::Payable
                                                   : Side::Receivable;
        if (standsOn != side)
            continue;
        const QString id = row.read<QString>(QStringLiteral("contact_id"));
        openings.insert(id,
                        {.contactId = id,
                         .name = row.read<QString>(QStringLiteral("name")),
                         .nameAr = row.readNullable<QString>(QStringLiteral("name_ar")),
                         .amount = amount,
                         .side = standsOn});
    }
    return openings;
}

} // namespace partyopenings
