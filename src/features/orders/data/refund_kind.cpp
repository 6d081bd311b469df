#include "features/orders/data/refund_kind.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/documents/document_kind.h"
#include "core/sync/sync_queue_dao.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_pull.h"
#include "features/orders/data/refund_repository.h"

namespace {

// A refund the server never received, taken back: its stock, and its sale's "refunded" mark
// when the sale is no longer given back whole without it (this refund, refused, counts no
// more). The mark is the device's own reading, not a change of the user's: unless a change of
// the sale waits, the sale is the server's again at the next pull.
void takeBack(db::Connection &connection, const DocumentRow &row)
{
    orderkind::takeBackStock(connection, row);
    const OrdersTable &orders = OrdersTable::instance();
    const std::optional<Order> refund = connection.select(orders).where(orders.id.equals(row.id)).getSingleOrNull();
    const QString link = RefundRepository::refundLink(QString());
    if (!refund || !refund->customerId || !refund->customerId->startsWith(link))
        return;
    const QString saleId = refund->customerId->mid(link.size());
    const std::optional<Order> sale = connection.select(orders).where(orders.id.equals(saleId)).getSingleOrNull();
    if (!sale)
        return;
    const bool unmarked =
        sale->orderStatus == orderkind::refunded && !RefundRepository::fullyRefunded(connection, saleId);
    const bool serversAgain = !sale->synced && !SyncQueueDao::waits(connection, saleId);
    if (!unmarked && !serversAgain)
        return;
    OrdersCompanion restored;
    if (unmarked)
        restored.orderStatus = orderkind::completed;
    if (serversAgain)
        restored.synced = true;
    connection.updateRowById(orders, saleId, restored);
}

} // namespace

DocumentKind refundkind::make()
{
    return DocumentKind{.name = name,
                        .label = {QStringLiteral("Refund"), QStringLiteral("استرجاع")},
                        .tables = {.header = OrdersSchema::name,
                                   .lines = OrderItemsSchema::name,
                                   .linesParent = OrderItemsSchema::columns[OrderItemsSchema::Index::orderId].name,
                                   .number = "id",
                                   .status = OrdersSchema::columns[OrdersSchema::Index::orderStatus].name},
                        .initialStatus = orderkind::refunded,
                        .endpoint = endpoint,
                        // Sent with the sales, ahead of the changes waiting with them.
                        .queuePriority = 0,
                        .takeBack = &takeBack,
                        .takesBackIn = {ProductsSchema::name, OrdersSchema::name},
                        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                                            .order = 15,
                                                            .changeKey = QStringLiteral("refunds"),
                                                            .run = &pullRefunds},
                                 .ownReferenceKeys = {"original_order_id"}}};
}
