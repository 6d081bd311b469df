/*
 * Moves a contact's stored balance by the part of a voucher that falls on party accounts. move()
 * looks up which of the lines' accounts have such a role, sums those lines as Money and writes the
 * new balance, stopping early if the sum is zero or the contact is missing.
 */
#include "features/contacts/data/contact_balance.h"

#include "core/db/connection.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/utils/money.h"

const QList<QString> &contactbalance::partyAccountRoles()
{
    static const QList<QString> roles{QStringLiteral("accounts_receivable"), QStringLiteral("accounts_payable")};
    return roles;
}

void contactbalance::move(db::Connection &connection, const QString &contactId, const QList<VoucherItem> &lines,
                          int sign)
{
    const AccountsTable &accounts = AccountsTable::instance();
    QStringList accountIds;
    for (const VoucherItem &line : lines)
        accountIds.append(line.accountId);
    QSet<QString> partyAccounts;
    for (const db::TypedResult &row :
         connection.selectOnly(accounts)
             .addColumns(accounts.id)
             .where(accounts.id.isIn(accountIds) && accounts.defaultFor.isIn(partyAccountRoles()))
             .get())
        partyAccounts.insert(*row.read(accounts.id));
    // With a debit of 100 on a receivable account and a credit of 100 on a sales account, only the
    // first counts and the share is 100. A balance of 20 then becomes 120, or -80 with a negative
    // sign.
    Money share;
    for (const VoucherItem &line : lines) {
        if (partyAccounts.contains(line.accountId))
            share += Money::fromDouble(line.debit) - Money::fromDouble(line.credit);
    }
    if (share.isZero())
        return;
    const ContactsTable &contacts = ContactsTable::instance();
    const std::optional<Contact> contact =
        connection.select(contacts).where(contacts.id.equals(contactId)).getSingleOrNull();
    if (!contact)
        return;
    ContactsCompanion row;
    row.balance = (Money::fromDouble(contact->balance) + (sign < 0 ? -share : share)).toDouble();
    connection.updateRowById(contacts, contactId, row);
}
