// What the stock take feature registers with the container (see features/feature_setups.h).
// The stock take pull is not built yet: the full pull and the change poll skip it and say so.

#include "core/db/tables/stock_takes_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "features/stock_take/data/stock_take_repository.h"

void setUpStockTake(AppScope &scope)
{
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add(
        {.name = StockTakeRepository::entityType,
         .pull =
             SyncedEntity::Pull{.phase = PullPhaseId::Orders, .order = 30, .changeKey = QStringLiteral("stock_takes")},
         .deletionType = QStringLiteral("stock_takes"),
         .deletes = {.table = StockTakesSchema::name,
                     .linesTable = StockTakeItemsSchema::name,
                     .linesParentColumn = StockTakeItemsSchema::columns[StockTakeItemsSchema::Index::stockTakeId].name},
         .writeBack = {.table = StockTakesSchema::name, .keepsServerId = true},
         // One deleted while its creation was being sent queued its cancellation under the local id.
         .answerWrite = SyncWriteBack::renamingWhenGone(StockTakesSchema::name, StockTakeRepository::entityType)});
    entities.add({.name = StockTakeRepository::countEntityType, .writeBack = {.table = StockTakeItemsSchema::name}});
}
