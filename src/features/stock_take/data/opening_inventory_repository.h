#pragma once

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/stock_take/data/pending_quantities.h"

#include <memory>

class SyncQueueDao;
class Clock;

// Starting quantities for many products at once. They replace the stored quantity
// outright: no movement, adjustment or voucher is written.
class OpeningInventoryRepository
{
public:
    OpeningInventoryRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Every active product, of every type, by name.
    db::SelectStatement<ProductsTable, AppDatabase> selectProductsForInventory();

    // Writes each quantity in the given order and queues one update per product (priority
    // 2), all in one transaction: everything is stored and queued, or nothing. A quantity
    // that is not a finite number of 0 or more throws std::invalid_argument.
    QCoro::Task<> updateQuantities(QList<PendingQuantities::Entry> quantities);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
