/*
 * Overwrites product quantities in bulk and queues each new quantity for the server.
 * updateQuantities() makes three passes inside one transaction: it checks all the entries, updates
 * the product rows, then queues one push per entry. selectProductsForInventory() supplies the
 * active products to be counted.
 */
#include "features/stock_take/data/opening_inventory_repository.h"

#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <cmath>
#include <stdexcept>

namespace {

// After the sales and documents that wait with them.
constexpr queuedrecord::Route quantityRoute{"update", "/product/update", "POST", 2};
const QString entityType = QStringLiteral("product");

} // namespace

OpeningInventoryRepository::OpeningInventoryRepository(AppDatabase &database, SyncQueueDao &queue,
                                                       std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

db::SelectStatement<ProductsTable, AppDatabase> OpeningInventoryRepository::selectProductsForInventory()
{
    auto select = m_database.select(ProductsTable::instance());
    select.where(ProductsTable::instance().active.equals(true));
    select.orderBy({ProductsTable::instance().name.asc()});
    return select;
}

QCoro::Task<> OpeningInventoryRepository::updateQuantities(QList<PendingQuantities::Entry> quantities)
{
    // Taken once, so all the rows of a batch carry the same updatedAt.
    const QDateTime now = m_clock->now();
    // The lambda owns the list and holds a pointer to the queue rather than to this repository;
    // the queue has to live until the transaction ends.
    return m_database.transaction(
        [queue = &m_queue, quantities = std::move(quantities), now](db::Connection &connection) {
            for (const auto &entry : quantities) {
                // NaN needs the isfinite() test: NaN < 0 is false, so the second test alone would
                // let it through.
                if (!std::isfinite(entry.second) || entry.second < 0)
                    throw std::invalid_argument(
                        "OpeningInventoryRepository: a quantity must be a finite number of 0 or more");
            }
            for (const auto &[productId, quantity] : quantities) {
                ProductsCompanion row;
                row.quantity = quantity;
                row.synced = false;
                row.updatedAt = now;
                connection.updateRow(ProductsTable::instance(), productId, row);
            }
            // A product listed twice keeps its later quantity in the row, while enqueue() is
            // called for both: entries of 5 and then 8 store 8 and pass on 5, then 8.
            for (const auto &[productId, quantity] : quantities) {
                PayloadWriter payload;
                payload.text("id", queuedrecord::payloadId(connection, ProductsTable::instance(), productId))
                    .number("quantity", quantity);
                queuedrecord::enqueue(*queue, connection, entityType, productId, quantityRoute, payload.toText());
            }
        });
}
