/*
 * Builds the JSON body of a voucher's creation, looking up accounts and contact on the given
 * connection to name them by server id. Each reference passes through referenceOf, and one that is
 * not an integer server id makes the whole payload unresolved, though its body is still completed.
 * The type and the number of lines then decide whether the body carries the lines, a summary of
 * one amount and up to two accounts, or both.
 */
#include "features/vouchers/data/voucher_payload.h"

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/sync/payload_id_resolver.h"
#include "core/utils/money.h"
#include "core/utils/payload_writer.h"

#include <algorithm>

using nlohmann::ordered_json;

namespace {

const QString journal = QStringLiteral("JV");

// The value a payload names a row by, and whether the server can take it as it is.
struct Reference
{
    ordered_json value;
    bool resolved;
};

// Without a server id the local id stands in as text. A server id that wireValue does not turn
// into an integer is still written, but counts as unresolved too.
Reference referenceOf(const std::optional<QString> &serverId, const QString &localId)
{
    if (!serverId)
        return {ordered_json(localId.toStdString()), false};
    ordered_json value = PayloadIdResolver::wireValue(*serverId);
    // Asked before the move below: braces evaluate left to right, so a moved-from value would
    // already be null and never an integer.
    const bool integer = value.is_number_integer();
    return {std::move(value), integer};
}

// A row's server id; none when it has none or the row does not exist.
template <typename Table> std::optional<QString> serverIdOf(db::Connection &connection, const QString &id)
{
    const Table &table = Table::instance();
    const auto row = connection.select(table).where(table.id.equals(id)).getSingleOrNull();
    return row ? row->serverId : std::nullopt;
}

// The first line whose amount on the given side is above 0.
const VoucherItemInput *firstOn(const QList<VoucherItemInput> &items, double VoucherItemInput::*side)
{
    // Zero and negative amounts are passed over. The result points into the caller's list, so it
    // holds only while that list is alive and unchanged.
    const auto found =
        std::find_if(items.begin(), items.end(), [side](const VoucherItemInput &item) { return item.*side > 0; });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

bool isReceiptLike(const QString &type)
{
    return type == u"RV" || type == u"DN" || type == u"EV";
}

VoucherPayload voucherPayload(db::Connection &connection, const QString &type, const QDateTime &voucherDate,
                              const std::optional<QString> &description, const std::optional<QString> &contactId,
                              const QList<VoucherItemInput> &items)
{
    VoucherPayload payload;
    // Besides giving the value to write, each call can lower `payload.resolved`. Once false it
    // stays false, whatever later references give.
    const auto account = [&](const QString &accountId) {
        Reference reference = referenceOf(serverIdOf<AccountsTable>(connection, accountId), accountId);
        payload.resolved = payload.resolved && reference.resolved;
        return std::move(reference.value);
    };

    PayloadWriter writer;
    writer.text("type", type).date("voucher_date", voucherDate.toLocalTime()).text("description", description);
    if (contactId) {
        Reference contact = referenceOf(serverIdOf<ContactsTable>(connection, *contactId), *contactId);
        payload.resolved = payload.resolved && contact.resolved;
        writer.json("contact_id", std::move(contact.value));
    }
    const bool isJournal = type == journal;
    // A "JV" sends only its lines, an "RV" of two lines only the summary below, an "RV" of three
    // lines both.
    if (isJournal || items.size() > 2) {
        ordered_json lines = ordered_json::array();
        for (const VoucherItemInput &item : items) {
            lines.push_back(PayloadWriter()
                                .json("account_id", account(item.accountId))
                                .number("debit", item.debit)
                                .number("credit", item.credit)
                                .text("description", item.description)
                                .toJson());
        }
        writer.json("items", std::move(lines));
    }
    if (!isJournal) {
        // The debits give the amount for either direction. With debits of 70 and 30 and a credit
        // of 100 on a type that is not receipt-like, the amount is 100, the credited account is
        // the main one and the account of the 70 is the contra account.
        writer.number("amount", money::sumOf(items, &VoucherItemInput::debit).toDouble());
        const bool receipt = isReceiptLike(type);
        const VoucherItemInput *main = firstOn(items, receipt ? &VoucherItemInput::debit : &VoucherItemInput::credit);
        const VoucherItemInput *other = firstOn(items, receipt ? &VoucherItemInput::credit : &VoucherItemInput::debit);
        // A side without an amount above 0 leaves its key out of the body.
        if (main)
            writer.json("account_id", account(main->accountId));
        if (other)
            writer.json("contra_account_id", account(other->accountId));
    }
    payload.body = writer.toJson();
    return payload;
}
