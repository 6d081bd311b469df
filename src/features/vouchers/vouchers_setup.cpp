// What the vouchers feature registers with the container (see features/feature_setups.h).
// The voucher pull is not built yet: the full pull and the change poll skip it and say so.
// Vouchers are numbered and booked by the server one by one: never batched.

#include "core/db/tables/vouchers_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"

void setUpVouchers(AppScope &scope)
{
    scope.syncedEntities().add(SyncedEntity{
        .name = QStringLiteral("voucher"),
        .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns, .order = 30, .changeKey = QStringLiteral("vouchers")},
        .deletionType = QStringLiteral("vouchers"),
        .deletes = {.table = VouchersSchema::name,
                    .linesTable = VoucherItemsSchema::name,
                    .linesParentColumn = VoucherItemsSchema::columns[VoucherItemsSchema::Index::voucherId].name},
        .writeBack = {.table = VouchersSchema::name, .keepsServerId = true, .keepsVersion = true},
        .batchable = false});
}
