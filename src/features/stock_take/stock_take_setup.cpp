// What the stock take feature registers with the container (see app/feature_setups.h):
// the stock take as a document kind, and its counts, each sent on its own.

#include "core/db/tables/stock_takes_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/stock_take/data/stock_take_kind.h"
#include "features/stock_take/data/stock_take_repository.h"

void setUpStockTake(AppScope &scope)
{
    scope.documents().add(stocktakekind::kind());
    scope.syncedEntities().add({.name = StockTakeRepository::countEntityType,
                                .labelEn = QStringLiteral("Stock Take Count"),
                                .labelAr = QStringLiteral("عدّ الجرد"),
                                .writeBack = {.table = StockTakeItemsSchema::name}});
}
