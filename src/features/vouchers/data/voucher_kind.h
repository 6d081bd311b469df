#pragma once

#include "core/db/tables/vouchers_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_number.h"
#include "core/utils/money.h"

// The voucher as a kind of document: the vouchers table and its lines, "DRAFT-" numbers,
// and the status machine of the voucher engine: a draft is approved (each line's account
// moved by its nature under the cash guard) or deleted, an approved voucher reversed (a new
// approved voucher with the amounts exchanged, every balance moved back). Sent at once when
// the server can be named. Its reversal is a synced entity of its own (voucher_sync.h).
namespace voucherkind {

// The queue rows' entity types: the voucher's creation, approval and deletion; its reversal
// (whose answer names the reversal voucher the server made).
inline const QString entityType = QStringLiteral("voucher");
inline const QString reversalEntityType = QStringLiteral("voucher_reversal");

// The statuses the engine writes.
inline const QString draft = QStringLiteral("draft");
inline const QString approved = QStringLiteral("approved");
inline const QString reversed = QStringLiteral("reversed");
// The steps of the status machine a caller runs on the writer.
inline const QString approveAction = QStringLiteral("approve");
inline const QString reverseAction = QStringLiteral("reverse");

inline const QString numberPrefix = documentnumber::draftPrefix;
// A reversal's description: this and the number of the voucher it reverses.
inline const QString reversalPrefix = QStringLiteral("Reversal of ");
inline const QString endpoint = QStringLiteral("/vouchers");

// The local id of the voucher that reverses `voucherId`. A voucher is reversed once at
// most, so its reversal's id is derived from its own: the push finds the reversal to give
// it the server's id without a link column.
QString reversalIdOf(const QString &voucherId);

// The one rule for a voucher's balance, on cents: the debits and the credits differ by a
// cent at most. The engine refuses what breaks it; the entry form and the detail's colour
// say the same.
constexpr bool balanced(Money totalDebit, Money totalCredit)
{
    return !money::differByMoreThanTolerance(totalDebit, totalCredit);
}

// A line's debit or credit as it is stored, whoever made the line (this device's booking or
// the pull of the server's): to the cent, halves away from zero, so a line counts the same
// in every sum, statement and balance.
inline double storedAmount(double amount)
{
    return Money::fromDouble(amount).toDouble();
}

// The voucher's lines in stored order: they carry no position, their rowid keeps the order
// in which the voucher's caller gave them.
QList<VoucherItem> itemsOf(db::Connection &connection, const QString &voucherId);

DocumentKind kind();

} // namespace voucherkind
