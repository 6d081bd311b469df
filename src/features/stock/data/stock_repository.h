#pragma once

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/stock/data/stock_adjustment.h"

#include <memory>

class SyncQueueDao;
class Clock;

// The stock view of the `products` table: every active product, service items included,
// listed, summed and adjusted by hand. An adjustment and its push-queue row are one
// transaction.
class StockRepository
{
public:
    static inline const QString entityType = QStringLiteral("stock_adjustment");

    StockRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Active products matching the search (untrimmed) in the name, code or Arabic name, in
    // the sort's order; by stock value, ties keep the larger quantity first.
    db::SelectStatement<ProductsTable, AppDatabase> selectStock(const QString &search, StockSort sort);
    // Active products at or below the threshold, by quantity.
    db::SelectStatement<ProductsTable, AppDatabase> selectLowStock(qint64 threshold);
    QCoro::Task<StockSummary> getStockSummary(qint64 threshold);

    // Changes the product's quantity and queues the change; gives the new quantity. Throws
    // StockAdjustmentRefused, writing nothing, for a missing product or a result below 0,
    // and std::invalid_argument for an amount that is not a finite number above 0.
    QCoro::Task<double> adjustStock(StockAdjustment adjustment);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
