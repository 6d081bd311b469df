/*
 * Builds a watch on the orders table that counts the pending rows inside the database.
 */
#include "features/orders/providers/pending_orders_count.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"

std::unique_ptr<db::Watch<qint64>> watchPendingOrdersCount(AppDatabase &database)
{
    const OrdersTable &orders = OrdersTable::instance();
    // The query runs after this function has returned; the captured reference leads to the object
    // behind instance(), not to a local.
    return database.watch({orders.tableName()}, [&orders](db::Connection &connection) -> qint64 {
        const auto count = db::countAll();
        const db::TypedResult result = connection.selectOnly(orders)
                                           .addColumns(count)
                                           .where(orders.orderStatus.equals(QStringLiteral("pending")))
                                           .getSingle();
        return result.read(count).value_or(0);
    });
}
