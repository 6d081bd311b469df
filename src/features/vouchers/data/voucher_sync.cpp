/*
 * Describes a voucher's reversal to the sync push and stores what the server answers. The server
 * id and number are read from the answer first, and a write is handed back that runs later with a
 * connection. Two local rows are involved: the reversed voucher, which the queue row names, and
 * its reversal, found through the id derived from it.
 */
#include "features/vouchers/data/voucher_sync.h"

#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/sync_push_protocol.h"
#include "core/utils/json_readers.h"
#include "features/vouchers/data/voucher_kind.h"

namespace {

// The returned write holds copies, since the answer may be gone by the time it runs. An answer
// without a usable id gives an empty function, so nothing is linked.
SyncedEntity::AnswerWrite linkAnsweredReversal(const QString &reversedId, const SyncedEntity::Json &answer)
{
    const std::optional<QString> serverId = reversalServerIdOf(answer);
    if (!serverId)
        return {};
    const std::optional<QString> number = JsonReaders::str(JsonReaders::member(answer, "data"), "voucher_number");
    return [reversedId, serverId = *serverId, number](db::Connection &connection, const QDateTime &) {
        linkReversal(connection, reversedId, serverId, number);
    };
}

} // namespace

// The reversal's queue row names the reversed voucher (marked synced by the write-back); the
// answer names the reversal voucher the server made.
SyncedEntity voucherReversalSync()
{
    // The answer's id belongs to the new voucher, so the reversed one keeps its own server id.
    // Taking the answered one would make two local vouchers name the same server voucher.
    return SyncedEntity{.name = voucherkind::reversalEntityType,
                        .labelEn = QStringLiteral("Voucher Reversal"),
                        .labelAr = QStringLiteral("عكس قيد"),
                        .icon = QStringLiteral("receipt"),
                        .writeBack = {.table = VouchersSchema::name, .keepsServerId = true},
                        .ownIdInPath = true,
                        .batchable = false,
                        .answerWrite = &linkAnsweredReversal};
}

// An answer of {"data": {"id": 57}} gives "57", while {"id": 57} gives none because the id is
// outside `data`.
std::optional<QString> reversalServerIdOf(const SyncedEntity::Json &answer)
{
    if (!answer.is_object())
        return std::nullopt;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object())
        return std::nullopt;
    const SyncedEntity::Json *id = SyncPushProtocol::firstPresent(*data, {"id"});
    return id ? SyncPushProtocol::text(*id) : std::nullopt;
}

void linkReversal(db::Connection &connection, const QString &reversedId, const QString &reversalServerId,
                  const std::optional<QString> &number)
{
    // Only the fields set here are meant to change. A missing or blank number leaves the local one
    // in place.
    VouchersCompanion row;
    row.serverId = reversalServerId;
    row.synced = true;
    // The server's number in place of the "DRAFT-" one, as on every other device.
    if (number && !number->trimmed().isEmpty())
        row.voucherNumber = *number;
    connection.updateRowById(VouchersTable::instance(), voucherkind::reversalIdOf(reversedId), row);
}
