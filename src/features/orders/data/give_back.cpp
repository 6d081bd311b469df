/*
 * Works out how much of each product in a sale can still be given back. Sale lines, refund lines
 * and return lines are read separately, brought to pieces and gathered per product in countsOf().
 * soldLines() bundles those counts with the lines and display names. Nothing is stored: each call
 * reads the tables through the caller's connection.
 */
#include "features/orders/data/give_back.h"

#include "core/db/database.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/line_tax.h"
#include "features/orders/data/refund_repository.h"

#include <cmath>

QList<OrderItem> giveback::linesOf(db::Connection &connection, const QString &orderId)
{
    return connection.select(OrderItemsTable::instance())
        .where(OrderItemsTable::instance().orderId.equals(orderId))
        .orderBy({OrderItemsTable::instance().rowid().asc()})
        .get();
}

// A stored factor of zero or below counts as 1, like a missing one, so a line never counts for
// nothing or with its sign turned.
double giveback::factorOf(const OrderItem &line)
{
    const double factor = line.conversionFactor.value_or(1.0);
    return factor > 0 ? factor : 1.0;
}

double giveback::piecesOf(const OrderItem &line)
{
    return std::abs(line.quantity) * factorOf(line);
}

double giveback::taxPerUnit(const OrderItem &line)
{
    return linetax::perUnit(line.tax, line.quantity);
}

// A refund is itself an order, tied to its sale through the customer column, which holds
// refundLink(orderId) in place of a customer. The subquery picks those orders and the outer query
// their lines.
QList<OrderItem> giveback::refundLinesOf(db::Connection &connection, const QString &orderId)
{
    const OrdersTable &orders = OrdersTable::instance();
    return connection.select(OrderItemsTable::instance())
        .where(OrderItemsTable::instance().orderId.isInQuery(
            connection.selectOnly(orders)
                .addColumns(orders.id)
                .where(orders.customerId.equals(RefundRepository::refundLink(orderId))
                       && orders.id.isNotInQuery(SyncQueueDao::refusedCreations()))
                .subQuery()))
        .orderBy({OrderItemsTable::instance().rowid().asc()})
        .get();
}

// For example, 2 boxes of 12 sold are 24 pieces; a refund line of -1 box gives back 12 and a
// return of 6 pieces makes it 18, so left() is 6.
QHash<QString, giveback::Counts> giveback::countsOf(db::Connection &connection, const QString &orderId)
{
    QHash<QString, Counts> counts;
    // Sold lines go first because they create the entries that the refunds and returns then look
    // up.
    for (const OrderItem &line : linesOf(connection, orderId))
        counts[line.productId].sold += piecesOf(line);
    const QList<OrderItem> refunded = refundLinesOf(connection, orderId);
    // Uses find() because operator[] would insert a product the sale does not hold, with 0 sold
    // and a negative amount left.
    const auto giveBack = [&counts](const QString &productId, double pieces) {
        const auto found = counts.find(productId);
        if (found != counts.end())
            found->givenBack += pieces;
    };
    // Refund quantities are stored negative; piecesOf() drops the sign, so they add to givenBack.
    for (const OrderItem &line : refunded)
        giveBack(line.productId, piecesOf(line));
    // Return lines are stored in the product's own unit already.
    const QList<db::QueryRow> returned = connection.rawSelect(
        QStringLiteral("SELECT l.product_id AS product_id, SUM(l.quantity) AS pieces FROM sales_return_items l "
                       "JOIN sales_returns r ON r.id = l.sales_return_id "
                       "WHERE r.order_id = ? AND r.status <> 'reversed' AND r.id NOT IN (%1) GROUP BY l.product_id")
            .arg(SyncQueueDao::refusedCreationsSql()),
        db::sqlValues(orderId));
    for (const db::QueryRow &row : returned)
        giveBack(row.read<QString>(QStringLiteral("product_id")), row.read<double>(QStringLiteral("pieces")));
    return counts;
}

giveback::SoldLines giveback::soldLines(db::Connection &connection, const QString &orderId)
{
    SoldLines sold;
    sold.lines = linesOf(connection, orderId);
    QStringList productIds;
    QStringList unitIds;
    // Repeated ids are fine here, as the name lookups remove duplicates. as_const keeps the loop
    // from detaching the list.
    for (const OrderItem &line : std::as_const(sold.lines)) {
        productIds.append(line.productId);
        // A factor of 1 means the line is already in pieces, so its unit needs no name.
        if (line.unitId && factorOf(line) != 1.0)
            unitIds.append(*line.unitId);
    }
    sold.productNames = orderlinenames::read(connection, std::move(productIds));
    sold.unitNames = orderlinenames::units(connection, std::move(unitIds));
    sold.counts = countsOf(connection, orderId);
    return sold;
}
