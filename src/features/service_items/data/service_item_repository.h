#pragma once

#include "core/db/database.h"
#include "core/db/tables/products_table.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// What a service item form gives. The description is never stored: it travels in the
// payloads only.
struct ServiceItemInput
{
    QString name;
    std::optional<QString> nameAr{};
    QString code;
    double sellingPrice = 0;
    double tax = 0;
    double discount = 0;
    std::optional<QString> description{};
};

// Service items are `products` rows of type "service": no stock, made without a category,
// a discount in percent. Each write changes the row and appends its push-queue row in one transaction.
class ServiceItemRepository
{
public:
    static inline const QString entityType = QStringLiteral("product");
    static inline const QString productType = QStringLiteral("service");

    ServiceItemRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // A new active service item under a new local id; gives the id. Nothing is checked.
    QCoro::Task<QString> create(ServiceItemInput input);
    // Writes every field the input names (a missing Arabic name clears it); the category is
    // kept as stored. An id that matches no row changes nothing and is queued all the same.
    QCoro::Task<> update(QString id, ServiceItemInput input);
    // Deactivates the item. Its DELETE is queued only when the server knows the item; an
    // item the server never received has its unsent creation taken back from the queue.
    QCoro::Task<> deleteServiceItem(QString id);

    // The service item with this local id, active or not; goods are not found.
    QCoro::Task<std::optional<Product>> getById(QString id);
    // Active service items, newest first, matching the search in either name or the code
    // (none or empty: all).
    db::SelectStatement<ProductsTable, AppDatabase> selectAll(const std::optional<QString> &search);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
