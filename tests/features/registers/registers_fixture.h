/*
 * Gives the register tests a small catalogue in a test database, with repositories that work on it
 * and helpers that read the outcome back. The constructor writes the rows straight into the tables
 * and waits for them, so a test starts with the full catalogue. Tests then change data through the
 * repositories or a screen opened on the same scope, and check it with row, names and queued. The
 * free functions at the end serve expectations about JSON and list models.
 */
#pragma once

#include "core/db/database.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_queue_dao.h"
#include "features/brands/data/brand_repository.h"
#include "features/categories/data/category_repository.h"
#include "features/service_items/data/service_item_repository.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock_take/data/opening_inventory_repository.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <algorithm>

// The catalogue the register tests run on. Pushed rows (with server ids): category c1
// "Drinks" (41) with the child c3 "Juice", brand b1 (15), unit u1 "Box" (15), product p1
// (42, 10 in stock at 3.0) and service item s1 (77). Never pushed: category c2 "Food",
// brand b2, unit u2 "Piece", product p2 (2 in stock at 50.0) and service item s2.
struct Registers
{
    // Must stay the first member: the members below are initialised from it in declaration order,
    // and they are destroyed before it. The database and the queue are references into its scope,
    // not copies.
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    SyncQueueDao &queue = test.scope().syncQueueDao();
    // The repositories share one database and one queue, so a change made through one is visible
    // to the others. Those that take a clock take the scope's shared one.
    CategoryRepository categories{db, queue, test.scope().sharedClock()};
    BrandRepository brands{db, queue, test.scope().sharedClock()};
    UnitRepository units{db, queue, test.scope().sharedClock()};
    UnitConversionRepository conversions{db, queue};
    ServiceItemRepository serviceItems{db, queue, test.scope().sharedClock()};
    StockRepository stock{db, queue, test.scope().sharedClock()};
    OpeningInventoryRepository openingInventory{db, queue, test.scope().sharedClock()};

    Registers()
    {
        // One transaction writes all the rows, and waiting for it here keeps a test from seeing a
        // partly filled catalogue.
        waitForTask(db.transaction([](db::Connection &c) {
            // A missing server id stands for a category that was never pushed. The three
            // categories get the same Arabic name, so that name cannot tell them apart.
            const auto category = [&c](const char *id, const char *name, std::optional<QString> serverId,
                                       std::optional<QString> parentId) {
                CategoriesCompanion row =
                    CategoriesCompanion::insert({.id = QLatin1StringView(id), .name = QLatin1StringView(name)});
                row.serverId = std::move(serverId);
                row.parentId = std::move(parentId);
                row.nameAr = QStringLiteral("تصنيف");
                c.into(CategoriesTable::instance()).insert(row);
            };
            category("c1", "Drinks", QStringLiteral("41"), std::nullopt);
            category("c2", "Food", std::nullopt, std::nullopt);
            // The parent is given by its local id c1, not by its server id 41. This row has no
            // server id of its own.
            category("c3", "Juice", std::nullopt, QStringLiteral("c1"));
            c.into(BrandsTable::instance())
                .insert(BrandsCompanion::insert({.id = QStringLiteral("b1"),
                                                 .serverId = QStringLiteral("15"),
                                                 .name = QStringLiteral("Acme"),
                                                 .nameAr = QStringLiteral("أكمي")}));
            c.into(BrandsTable::instance())
                .insert(BrandsCompanion::insert({.id = QStringLiteral("b2"), .name = QStringLiteral("Local")}));
            // The unit has the same server id, 15, as brand b1, so a server id identifies a row
            // only together with its table.
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = QStringLiteral("u1"),
                                                .serverId = QStringLiteral("15"),
                                                .name = QStringLiteral("Box"),
                                                .nameAr = QStringLiteral("صندوق"),
                                                .shortName = QStringLiteral("bx"),
                                                .synced = true}));
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = QStringLiteral("u2"), .name = QStringLiteral("Piece")}));
            // Products and service items live in the same table and differ by productType. The id
            // doubles as the name, and the selling price is 5.0 for all four.
            const auto product = [&c](const char *id, std::optional<QString> serverId, double quantity,
                                      double purchasePrice, const char *type) {
                ProductsCompanion row = ProductsCompanion::insert(
                    {.id = QLatin1StringView(id), .name = QLatin1StringView(id), .sellingPrice = 5.0});
                row.serverId = std::move(serverId);
                row.quantity = quantity;
                row.purchasePrice = purchasePrice;
                row.productType = QLatin1StringView(type);
                // Set on all four rows, so p2 and s2 are recognised as never pushed by their
                // missing server id, not by this flag.
                row.synced = true;
                // A fixed UTC time keeps the rows the same in every run, and equal created and
                // updated times let a later edit stand out.
                row.createdAt = QDateTime(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
                row.updatedAt = row.createdAt;
                c.into(ProductsTable::instance()).insert(row);
            };
            // Quantity and value rank these two in opposite order: p1 holds 10 x 3.0 = 30.0 and p2
            // holds 2 x 50.0 = 100.0.
            product("p1", QStringLiteral("42"), 10.0, 3.0, "physical");
            product("p2", std::nullopt, 2.0, 50.0, "physical");
            product("s1", QStringLiteral("77"), 0.0, 0.0, "service");
            product("s2", std::nullopt, 0.0, 0.0, "service");
        }));
    }

    // The queue's rows, oldest first.
    QList<SyncQueueData> queued()
    {
        // Reversing relies on getAll giving the newest row first.
        QList<SyncQueueData> rows = waitForTask(queue.getAll());
        std::reverse(rows.begin(), rows.end());
        return rows;
    }

    // Looks a row up by its local id and gives nullopt if there is none. The table needs an id
    // column.
    template <typename Tbl, typename Key> std::optional<typename Tbl::Row> row(const Tbl &table, const Key &id)
    {
        return waitForTask(db.select(table).where(table.id.equals(id)).getSingleOrNull());
    }

    // The caller's select decides both filter and order, and the names come back in that order.
    template <typename Tbl> QStringList names(const db::SelectStatement<Tbl, AppDatabase> &select)
    {
        QStringList out;
        for (const auto &row : waitForTask(select.get()))
            out << row.name;
        return out;
    }
};

// JSON written with single quotes, so the expectations read plainly.
inline QString json(const char *text)
{
    // Each single quote is replaced, so {'id':'p1'} becomes {"id":"p1"}; an apostrophe inside a
    // value would be turned as well.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// The value of one role in each row of a model, once it has loaded.
inline QStringList column(QAbstractItemModel *model, const QByteArray &role)
{
    // The role must be one the model names: for an unknown name key() gives 0, which is
    // Qt::DisplayRole. Nothing here waits, so the model has to be loaded already.
    const int roleId = model->roleNames().key(role);
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data(roleId).toString();
    return out;
}

// A null model or one without the property counts as not loaded, so this can be polled before the
// model exists.
inline bool loaded(QAbstractItemModel *model)
{
    return model && model->property("loaded").toBool();
}
