#pragma once

#include "features/vouchers/data/voucher_inputs.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <optional>

namespace db {
class Connection;
}

// The body of a voucher's creation for the server.
struct VoucherPayload
{
    nlohmann::ordered_json body;
    // Every reference is a server id that is an integer: the server can take it now.
    bool resolved = true;
};

// Keys in order: "type", "voucher_date" (the local day), "description", "contact_id" (only
// with a contact), "items" (a journal voucher's lines, and those of any other voucher with
// more than two lines, so none is lost), "amount", "account_id" and "contra_account_id"
// (every type but "JV": the total debit and the accounts of the first lines on the main
// and the other side). A reference is the row's server id, as an integer when it is one,
// else its local id, which the push resolves.
VoucherPayload voucherPayload(db::Connection &connection, const QString &type, const QDateTime &voucherDate,
                              const std::optional<QString> &description, const std::optional<QString> &contactId,
                              const QList<VoucherItemInput> &items);

// Receipt-like types ("RV", "DN", "EV") take money in on their debit side.
bool isReceiptLike(const QString &type);
