#pragma once

#include "core/db/table_declaration.h"

#include <QStringList>

// The till's shifts of this device: opened with a counted float, closed with a count. At most
// one is open (no `closed_at`). The vouchers book the opening's and the closing's differences.
#define LEDROVA_SHIFTS_COLUMNS(COLUMN)                                        \
    COLUMN(id, "id", text, notNull, noDefault)                                \
    COLUMN(deviceId, "device_id", text, notNull, noDefault)                   \
    COLUMN(userName, "user_name", text, notNull, constant(""))                \
    COLUMN(openedAt, "opened_at", dateTime, notNull, noDefault)               \
    COLUMN(openingCash, "opening_cash", real, notNull, noDefault)             \
    COLUMN(lastClosingCash, "last_closing_cash", real, nullable, noDefault)   \
    COLUMN(openingVoucherId, "opening_voucher_id", text, nullable, noDefault) \
    COLUMN(closedAt, "closed_at", dateTime, nullable, noDefault)              \
    COLUMN(expectedCash, "expected_cash", real, nullable, noDefault)          \
    COLUMN(countedCash, "counted_cash", real, nullable, noDefault)            \
    COLUMN(closingVoucherId, "closing_voucher_id", text, nullable, noDefault)

LEDROVA_DECLARE_TABLE(Shift, Shifts, "shifts", LEDROVA_SHIFTS_COLUMNS)

// Cash put into or taken out of the drawer during a shift, each booked by its voucher.
#define LEDROVA_SHIFT_CASH_MOVES_COLUMNS(COLUMN)                  \
    COLUMN(id, "id", text, notNull, noDefault)                    \
    COLUMN(shiftId, "shift_id", text, notNull, noDefault)         \
    COLUMN(cashIn, "cash_in", boolean, notNull, noDefault)        \
    COLUMN(amount, "amount", real, notNull, noDefault)            \
    COLUMN(reason, "reason", text, notNull, noDefault)            \
    COLUMN(accountId, "account_id", text, notNull, noDefault)     \
    COLUMN(accountName, "account_name", text, notNull, noDefault) \
    COLUMN(voucherId, "voucher_id", text, notNull, noDefault)     \
    COLUMN(createdAt, "created_at", dateTime, notNull, noDefault)

LEDROVA_DECLARE_TABLE(ShiftCashMove, ShiftCashMoves, "shift_cash_moves", LEDROVA_SHIFT_CASH_MOVES_COLUMNS)

// The sales, refunds (both orders rows) and sales returns made on this device while a shift
// was open, each under that shift; written by the triggers of shiftdocuments, so a sale made
// offline or by any writer joins its shift in its own transaction.
// `id` is the document's.
#define LEDROVA_SHIFT_DOCUMENTS_COLUMNS(COLUMN)           \
    COLUMN(id, "id", text, notNull, noDefault)            \
    COLUMN(shiftId, "shift_id", text, notNull, noDefault) \
    COLUMN(kind, "kind", text, notNull, noDefault)

LEDROVA_DECLARE_TABLE(ShiftDocument, ShiftDocuments, "shift_documents", LEDROVA_SHIFT_DOCUMENTS_COLUMNS)

namespace shiftdocuments {
// The kinds of shift_documents rows.
inline const QString order = QStringLiteral("order");
inline const QString salesReturn = QStringLiteral("sales_return");
// The triggers that put a document made here (no server id yet: a pulled one comes with
// its own) under the open shift.
QStringList triggerStatements();
} // namespace shiftdocuments
