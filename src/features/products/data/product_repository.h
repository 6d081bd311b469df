#pragma once

#include "core/db/database.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "features/products/data/product_changes.h"

#include <memory>
#include <optional>

class Clock;
class SyncQueueDao;

// The one object through which the product screens read and change the `products` table.
// Each write changes the row and appends its push-queue row in one transaction, so a
// change is never stored without the row that announces it to the server (nor the other
// way round). Every failure reaches the caller.
//
// Each write has two forms: the synchronous one over a connection, for a caller's own
// transaction job, and the awaited one, which runs it as a transaction of its own.
class RecordPresence;

class ProductRepository
{
public:
    static constexpr qint64 pageSize = 20;
    static inline const QString entityType = QStringLiteral("product");

    ProductRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Stores a new active product under a new local id and queues its creation; gives the id.
    QCoro::Task<QString> create(NewProduct product);
    QString create(db::Connection &connection, const NewProduct &product) const;

    // Writes the given values (see ProductUpdate), marks the row unsynced and queues the
    // update. An id that matches no row changes nothing and is still queued.
    QCoro::Task<> update(QString id, ProductUpdate changes);
    void update(db::Connection &connection, const QString &id, const ProductUpdate &changes) const;

    // Deactivates the product (the row stays, unsynced) and queues its deletion.
    QCoro::Task<> deleteProduct(QString id);
    void deleteProduct(db::Connection &connection, const QString &id) const;

    // The active products matching the query (its offset aside), in its order: the product
    // list's query.
    db::SelectStatement<ProductsTable, AppDatabase> selectList(const ProductPageQuery &query);
    // At most pageSize of them from the query's offset on.
    QCoro::Task<QList<Product>> getPage(ProductPageQuery query);
    // The product with this local id, active or not.
    // Follows whether the product is still on this device.
    RecordPresence *presence(const QString &id);
    QCoro::Task<std::optional<Product>> getById(QString id);
    // The product an edit form opens: by local id, else by server id (reports link to
    // products by their server id), active or not.
    QCoro::Task<std::optional<Product>> getForEdit(QString id);

    // Active products by name, matching the search (none or empty: all); again after
    // every change of the table.
    db::SelectStatement<ProductsTable, AppDatabase> selectAll(const std::optional<QString> &search);
    std::unique_ptr<db::Watch<QList<Product>>> watchAll(const std::optional<QString> &search = std::nullopt);
    // Active products of one category by name.
    db::SelectStatement<ProductsTable, AppDatabase> selectByCategory(const QString &categoryId);
    std::unique_ptr<db::Watch<QList<Product>>> watchByCategory(const QString &categoryId);
    // Active categories by name.
    db::SelectStatement<CategoriesTable, AppDatabase> selectCategories();
    std::unique_ptr<db::Watch<QList<Category>>> watchCategories();
    // Active brands and units by name, for the product form's pickers.
    std::unique_ptr<db::Watch<QList<Brand>>> watchBrands();
    std::unique_ptr<db::Watch<QList<Unit>>> watchUnits();

private:
    // The writes themselves. The jobs of the awaited forms hold only these values, never
    // this object.
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                          const NewProduct &product);
    static void update(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &id,
                       const ProductUpdate &changes);
    static void deleteProduct(db::Connection &connection, SyncQueueDao &queue, const QString &id);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
