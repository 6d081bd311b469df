#pragma once

#include "core/documents/document_writer.h"
#include "features/vouchers/data/voucher_inputs.h"

#include <QDateTime>

#include <optional>
#include <vector>

// A record, by its queue entity type and local id, whose changes must all have been accepted
// by the server before a voucher goes (PayloadIdResolver::followsKey).
struct FollowedRecord
{
    QString entityType;
    QString entityId;
};

// A new voucher as a caller books it: its header fields and its lines in order, and the
// record it follows to the server (none: it goes on its own, at once when it can).
struct VoucherDraftInput
{
    std::optional<QString> description;
    QList<VoucherItemInput> items;
    QString type;
    QDateTime voucherDate;
    std::optional<QString> contactId = {};
    std::optional<FollowedRecord> follows = {};
};

// The voucher engine's entry point for a feature that books a voucher as one step of its own
// transaction (a purchase invoice, a supplier payment, a return): the voucher is created and,
// when asked, approved inside the caller's open transaction, so the caller's other writes,
// the voucher and its queue rows are kept or undone together.
namespace voucherbooking {

// The checks of a new voucher, in the engine's order (no lines, debits and credits more than
// a cent apart, debits not above 0), then the rows and creation request the writer stores.
// Throws the engine's refusals.
DocumentWriter::Draft draftOf(const VoucherDraftInput &input);

// What a booking leaves to send once the caller's transaction has committed, in order.
struct Booked
{
    QString id;
    std::vector<ImmediatePush::Committed> changes;
};

// In a savepoint of the caller's transaction: the voucher `id` created as
// VoucherRepository::create makes it and, when `approve`, approved under the cash guard. A
// refusal undoes both and passes on. `kind` is the voucher kind the writer runs.
Booked bookIn(db::Connection &connection, const DocumentKind &kind, const SyncQueueWriter &queue,
              const VoucherDraftInput &input, bool approve, const QString &id, const QDateTime &now);

// Sends what bookIn() recorded to be sent at once, through the voucher kind's writer.
QCoro::Task<> send(DocumentWriter &writer, Booked booked);

} // namespace voucherbooking
