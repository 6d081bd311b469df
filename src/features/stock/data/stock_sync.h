#pragma once

#include "core/sync/synced_entity.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The stock adjustment as a synced entity: pushed only; the pushed product is marked synced
// and takes the stock the server reports.
SyncedEntity stockAdjustmentSync();

// The product's stock as the server reports it after a pushed adjustment.
void writeStockQuantity(db::Connection &connection, const QString &productId, double quantity,
                        const QDateTime &syncedAt);
