#include "features/products/data/product_history.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/db/tables/stock_takes_table.h"

namespace {

// The first lines of the product, then each line's document by its id; `record` makes one
// record of a line and its document.
template <typename LineTable, typename DocumentTable, typename ParentId, typename MakeRecord>
auto history(db::Connection &connection, const LineTable &lines, const DocumentTable &documents,
             const QString &productId, ParentId parentId, MakeRecord record)
{
    using Record =
        std::invoke_result_t<MakeRecord, const typename LineTable::Row &, const typename DocumentTable::Row &>;
    QList<Record> records;
    const auto found =
        connection.select(lines).where(lines.productId.equals(productId)).limit(ProductHistory::lineLimit).get();
    for (const auto &line : found) {
        const auto document = connection.select(documents).where(documents.id.equals(line.*parentId)).getSingleOrNull();
        if (document)
            records.append(record(line, *document));
    }
    return records;
}

} // namespace

QList<SaleRecord> ProductHistory::sales(db::Connection &connection, const QString &productId)
{
    return history(connection, OrderItemsTable::instance(), OrdersTable::instance(), productId, &OrderItem::orderId,
                   [](const OrderItem &line, const Order &order) {
                       return SaleRecord{order.createdAt, line.quantity, line.price, line.price * line.quantity};
                   });
}

QList<PurchaseRecord> ProductHistory::purchases(db::Connection &connection, const QString &productId)
{
    return history(
        connection, PurchaseOrderItemsTable::instance(), PurchaseOrdersTable::instance(), productId,
        &PurchaseOrderItem::purchaseOrderId, [](const PurchaseOrderItem &line, const PurchaseOrder &order) {
            return PurchaseRecord{order.createdAt, line.quantity, line.unitPrice, line.quantity * line.unitPrice};
        });
}

QList<StockTakeRecord> ProductHistory::stockTakes(db::Connection &connection, const QString &productId)
{
    return history(connection, StockTakeItemsTable::instance(), StockTakesTable::instance(), productId,
                   &StockTakeItem::stockTakeId, [](const StockTakeItem &line, const StockTake &take) {
                       return StockTakeRecord{take.createdAt, line.systemQuantity, line.countedQuantity,
                                              line.countedQuantity - line.systemQuantity};
                   });
}

QCoro::Task<QList<SaleRecord>> ProductHistory::sales(QString productId)
{
    return m_database.run(
        [productId = std::move(productId)](db::Connection &connection) { return sales(connection, productId); });
}

QCoro::Task<QList<PurchaseRecord>> ProductHistory::purchases(QString productId)
{
    return m_database.run(
        [productId = std::move(productId)](db::Connection &connection) { return purchases(connection, productId); });
}

QCoro::Task<QList<StockTakeRecord>> ProductHistory::stockTakes(QString productId)
{
    return m_database.run(
        [productId = std::move(productId)](db::Connection &connection) { return stockTakes(connection, productId); });
}
