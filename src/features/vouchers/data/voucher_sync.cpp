#include "features/vouchers/data/voucher_sync.h"

#include "core/db/database.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_write_back.h"
#include "features/vouchers/data/voucher_repository.h"

namespace {

SyncedEntity::AnswerWrite linkAnsweredReversal(const QString &reversedId, const SyncedEntity::Json &answer)
{
    const std::optional<QString> serverId = reversalServerIdOf(answer);
    if (!serverId)
        return {};
    return [reversedId, serverId = *serverId](db::Connection &connection, const QDateTime &) {
        linkReversal(connection, reversedId, serverId);
    };
}

} // namespace

// Vouchers are numbered and booked by the server one by one: never batched.
SyncedEntity voucherSync()
{
    return SyncedEntity{
        .name = VoucherRepository::entityType,
        .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns, .order = 30, .changeKey = QStringLiteral("vouchers")},
        .deletionType = QStringLiteral("vouchers"),
        .deletes = {.table = VouchersSchema::name,
                    .linesTable = VoucherItemsSchema::name,
                    .linesParentColumn = VoucherItemsSchema::columns[VoucherItemsSchema::Index::voucherId].name},
        .writeBack = {.table = VouchersSchema::name, .keepsServerId = true, .keepsVersion = true},
        .ownIdInPath = true,
        .batchable = false,
        // A draft deleted while its creation was being sent queued its deletion under the local id.
        .answerWrite = SyncWriteBack::renamingWhenGone(VouchersSchema::name, VoucherRepository::entityType)};
}

// The reversal's queue row names the reversed voucher (marked synced by the write-back); the
// answer names the reversal voucher the server made.
SyncedEntity voucherReversalSync()
{
    return SyncedEntity{.name = VoucherRepository::reversalEntityType,
                        .writeBack = {.table = VouchersSchema::name, .keepsServerId = true},
                        .ownIdInPath = true,
                        .batchable = false,
                        .answerWrite = &linkAnsweredReversal};
}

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

void linkReversal(db::Connection &connection, const QString &reversedId, const QString &reversalServerId)
{
    VouchersCompanion row;
    row.serverId = reversalServerId;
    row.synced = true;
    connection.updateRowById(VouchersTable::instance(), VoucherRepository::reversalIdOf(reversedId), row);
}
