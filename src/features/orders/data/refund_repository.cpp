/*
 * Books a refund as an order of its own with negative figures, and answers how much of a sale has
 * already come back. The refund's customer column holds a link made from the sale's id, and the
 * reads here find earlier refunds by that link. processRefund gives the writer two callbacks: one
 * checks the items, then writes the rows, the stock and the sale's mark; the other builds the
 * request body from the same items and the same refund header. The checks must precede the first
 * insert, and the sale's mark must follow the last line.
 */
#include "features/orders/data/refund_repository.h"

#include "core/db/app_database.h"
#include "core/db/tables/products_table.h"
#include "core/documents/document_writer.h"
#include "core/utils/formatters.h"
#include "core/utils/ids.h"
#include "core/utils/money.h"
#include "core/utils/payload_writer.h"
#include "features/orders/data/give_back.h"
#include "features/orders/data/order_kind.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// The sold line an item gives back: the product's line of the item's factor, else its first.
const OrderItem *sourceOf(const QList<OrderItem> &sold, const RefundItem &item)
{
    // Stays null when the sale has no line of the product, which processRefund turns into a
    // refusal. The result points into `sold`, so that list must outlive it unchanged.
    const OrderItem *first = nullptr;
    for (const OrderItem &line : sold) {
        if (line.productId != item.productId)
            continue;
        // Factors are doubles, hence the tolerance. A match wins over an earlier line of another
        // unit: with lines of factor 1 and 12, an item of factor 12 passes the first and takes the
        // second.
        if (std::abs(giveback::factorOf(line) - item.conversionFactor) < giveback::tolerance)
            return &line;
        if (!first)
            first = &line;
    }
    return first;
}

// A whole count goes as an integer, as the server counts pieces; a weight as it is.
nlohmann::ordered_json wholeOrNot(double quantity)
{
    // 3.0 goes out as 3, while 0.75 stays 0.75. The bound keeps the cast inside qint64's range and
    // keeps infinity out of it.
    if (std::trunc(quantity) == quantity && std::abs(quantity) < 1e15)
        return qint64(quantity);
    return quantity;
}

} // namespace

RefundRepository::RefundRepository(Services services) : m_services(std::move(services)) { }

QString RefundRepository::reasonName(RefundReason reason)
{
    // These texts go into the request's "reason", so renaming an enumerator must not change them.
    // `other` and a value outside the list both end at the last return.
    switch (reason) {
    case RefundReason::customerRequest:
        return QStringLiteral("customerRequest");
    case RefundReason::defective:
        return QStringLiteral("defective");
    case RefundReason::wrongItem:
        return QStringLiteral("wrongItem");
    case RefundReason::priceError:
        return QStringLiteral("priceError");
    case RefundReason::other:
        break;
    }
    return QStringLiteral("other");
}

QString RefundRepository::payload(const QString &orderId, const QString &refundId, RefundReason reason,
                                  const std::optional<QString> &note, const QList<RefundItem> &items,
                                  const QDateTime &madeAt)
{
    // Made an array explicitly: a default json value is null, and an empty list would go out as
    // null instead of [].
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const RefundItem &item : items) {
        nlohmann::ordered_json line = PayloadWriter()
                                          .text("product_id", item.productId)
                                          .text("product_name", item.productName)
                                          .json("quantity", wholeOrNot(item.quantity))
                                          .number("price", item.price)
                                          .number("tax", item.tax)
                                          .toJson();
        // Factor 1 is left out of the line; a box of 12 adds "conversion_factor" 12.
        if (item.conversionFactor != 1)
            line["conversion_factor"] = item.conversionFactor;
        lines.push_back(std::move(line));
    }
    // The sale's id goes in as given, and the refund kind lists "original_order_id" among its
    // reference keys, so the two names must stay equal. The time is turned to UTC first: 14:30 at
    // UTC+3 is written as 11:30 with a Z.
    return PayloadWriter()
        .text("original_order_id", orderId)
        .text("refund_order_id", refundId)
        .text("reason", reasonName(reason))
        .text("note", note)
        .json("items", std::move(lines))
        .text("created_at", madeAt.toUTC().toString(Qt::ISODateWithMs))
        .toText();
}

db::Condition RefundRepository::isRefund()
{
    // A sale without a customer (NULL) reads as no refund, not as unknown, under NOT too.
    return OrdersTable::instance().customerId.isNotNull()
        && OrdersTable::instance().customerId.like(refundLink(QStringLiteral("%")));
}

QString RefundRepository::isRefundSql()
{
    // COALESCE turns a missing customer into '', which does not match, so a NOT around this text
    // still keeps such sales. The column has no table prefix, so a join with another table holding
    // that column name would be ambiguous.
    return QStringLiteral("COALESCE(\"%1\", '') LIKE '%2'")
        .arg(OrdersTable::instance().customerId.name(), refundLink(QStringLiteral("%")));
}

refundamount::Amounts RefundRepository::amountsOf(const QList<OrderItem> &sold, const QList<OrderItem> &earlier,
                                                  const QList<RefundItem> &refundItems)
{
    // A line's net is price × quantity less the discount of the whole line: 3 at 10.00 with 5.00
    // off gives 25.00. The refund items add only product, factor and quantity below; their own
    // price and tax do not enter the amount.
    QList<refundamount::SoldLine> soldLines;
    for (const OrderItem &line : sold)
        soldLines.append({.productId = line.productId,
                          .factor = giveback::factorOf(line),
                          .quantity = line.quantity,
                          .net = money::times(line.price, line.quantity) - Money::fromDouble(line.discount),
                          .tax = Money::fromDouble(line.tax)});
    // Refund lines are stored with negative quantities, so a stored -2 is passed on as 2 given
    // back.
    QList<refundamount::GivenLine> before;
    for (const OrderItem &line : earlier)
        before.append(
            {.productId = line.productId, .factor = giveback::factorOf(line), .quantity = std::abs(line.quantity)});
    QList<refundamount::GivenLine> given;
    for (const RefundItem &item : refundItems)
        given.append({.productId = item.productId, .factor = item.conversionFactor, .quantity = item.quantity});
    return refundamount::of(soldLines, before, given);
}

QHash<QString, double> RefundRepository::refundedByProduct(db::Connection &connection, const QString &orderId)
{
    // Sums are in each line's own unit, with no factor applied: one box of 12 adds 1, not 12. For
    // pieces, use giveback::countsOf.
    QHash<QString, double> refunded;
    const auto rows = connection.selectOnly(OrderItemsTable::instance())
                          .addColumns(OrderItemsTable::instance().productId, OrderItemsTable::instance().quantity)
                          .where(OrderItemsTable::instance().orderId.isInQuery(
                              connection.selectOnly(OrdersTable::instance())
                                  .addColumns(OrdersTable::instance().id)
                                  .where(OrdersTable::instance().customerId.equals(refundLink(orderId)))
                                  .subQuery()))
                          .get();
    for (const db::TypedResult &row : rows)
        refunded[*row.read(OrderItemsTable::instance().productId)] +=
            std::abs(*row.read(OrderItemsTable::instance().quantity));
    return refunded;
}

bool RefundRepository::fullyRefunded(db::Connection &connection, const QString &orderId)
{
    const QHash<QString, giveback::Counts> counts = giveback::countsOf(connection, orderId);
    // Without a linked refund line the answer is false, even if no product has anything left, so a
    // sale never counts as refunded before a refund exists.
    if (counts.isEmpty() || refundedByProduct(connection, orderId).isEmpty())
        return false;
    // Per product: lines of 2 and 3 of one product are given back whole by 5, not by 3.
    for (const giveback::Counts &product : counts) {
        // Weights added as doubles seldom meet the sold total exactly, so a remainder within the
        // tolerance counts as nothing left.
        if (product.left() > giveback::tolerance)
            return false;
    }
    return true;
}

QCoro::Task<QString> RefundRepository::processRefund(QString orderId, QList<RefundItem> refundItems,
                                                     RefundReason reason, std::optional<QString> note)
{
    // Refused before the writer is called, so no refund is begun.
    if (refundItems.isEmpty())
        throw RefundRefusedException(QStringLiteral("At least one item is required for a refund"));
    const auto writeRows = [orderId, refundItems](db::Connection &connection, const DocumentRow &refund) {
        const bool known = !connection.selectOnly(OrdersTable::instance())
                                .addColumns(OrdersTable::instance().id)
                                .where(OrdersTable::instance().id.equals(orderId))
                                .get()
                                .isEmpty();
        if (!known)
            throw RefundRefusedException(QStringLiteral("Order not found: ") + orderId);
        const QList<OrderItem> sold = giveback::linesOf(connection, orderId);
        // A working copy of the counts, drawn down as items are accepted; nothing here is stored.
        QHash<QString, giveback::Counts> left = giveback::countsOf(connection, orderId);
        // Runs parallel to refundItems by index and points into `sold`, which must stay unchanged
        // until the lines are written.
        QList<const OrderItem *> sources;
        for (const RefundItem &item : refundItems) {
            // Written as a negation so that NaN is refused too; `quantity <= 0` would let it
            // through.
            if (!(item.quantity > 0))
                throw RefundRefusedException(
                    QStringLiteral("The quantity of %1 must be above 0").arg(item.productName));
            const OrderItem *source = sourceOf(sold, item);
            const double factor = source ? giveback::factorOf(*source) : 1.0;
            giveback::Counts &counts = left[item.productId];
            const double pieces = item.quantity * factor;
            // The limit is per product in pieces, not per line: a box of 12 and 5 single pieces
            // make 17. After one box is accepted 5 are left, and 6 more pieces are refused. The
            // message divides by the factor to speak in the item's unit, so 24 pieces left read as
            // 2 boxes.
            if (!source || pieces > counts.left() + giveback::tolerance)
                throw RefundRefusedException(
                    QStringLiteral("Only %1 of %2 is left to refund")
                        .arg(Formatters::count(std::max(counts.left(), 0.0) / factor), item.productName));
            // Charged at once, so items of one product share what is left: with 5 left, two items
            // of 3 pass once and are then refused.
            counts.givenBack += pieces;
            sources.append(source);
        }
        // Must be read before this refund's lines are inserted, or they would count among the
        // earlier ones.
        const refundamount::Amounts paid = amountsOf(sold, giveback::refundLinesOf(connection, orderId), refundItems);

        OrdersCompanion order = OrdersCompanion::insert({.id = refund.id, .orderAmount = (-paid.total()).toDouble()});
        order.totalTax = (-paid.tax).toDouble();
        order.totalDiscount = 0.0;
        order.orderStatus = refund.status;
        order.paymentMethod = QStringLiteral("cash");
        // The link takes the customer's place, so the row does not name the buyer. isRefund,
        // refundedByProduct, getRefundsForOrder and the refund kind's take-back all depend on this
        // form.
        order.customerId = refundLink(orderId);
        order.source = QStringLiteral("pos");
        order.synced = false;
        order.createdAt = refund.at;
        connection.into(OrdersTable::instance()).insert(order);

        // Gathers the pieces per product, so several items of one product end in a single update.
        QHash<QString, double> stockBack;
        for (qsizetype i = 0; i < refundItems.size(); ++i) {
            const RefundItem &item = refundItems.at(i);
            const OrderItem &source = *sources.at(i);
            OrderItemsCompanion line = OrderItemsCompanion::insert({.id = newId(),
                                                                    .orderId = refund.id,
                                                                    .productId = item.productId,
                                                                    .productName = item.productName,
                                                                    .quantity = -item.quantity,
                                                                    .price = item.price});
            line.tax = item.tax;
            line.discount = 0.0;
            // The refund's profit is the sale's profit taken back, not minus its revenue.
            line.purchasePrice = source.purchasePrice;
            // In the sold line's unit, so what it gives back is counted in pieces everywhere.
            line.unitId = source.unitId;
            line.unitQuantity = -item.quantity;
            line.conversionFactor = source.conversionFactor;
            connection.into(OrderItemsTable::instance()).insert(line);
            // The sale took quantity × factor of the product's own unit: as much comes back.
            stockBack[item.productId] += item.quantity * giveback::factorOf(source);
        }
        // Erasing the entry makes a product's later items skip: a box of 12 and 3 pieces add 15
        // once, not twice.
        for (const RefundItem &item : refundItems) {
            const auto back = stockBack.find(item.productId);
            if (back == stockBack.end())
                continue;
            // The addition is done by the database on the current value, so no stock figure read
            // earlier can overwrite it.
            connection.rawUpdate(QStringLiteral("UPDATE products SET quantity = quantity + ?, synced = 0, "
                                                "updated_at = ? WHERE id = ?"),
                                 db::sqlValues(back.value(), refund.at.toSecsSinceEpoch(), item.productId),
                                 {QString::fromLatin1(ProductsSchema::name.data(), ProductsSchema::name.size())});
            stockBack.erase(back);
        }

        // Runs after the inserts, on the same connection, so this refund counts. A partial refund
        // leaves the sale's row untouched.
        if (fullyRefunded(connection, orderId)) {
            OrdersCompanion marked;
            marked.orderStatus = orderkind::refunded;
            marked.synced = false;
            connection.update(OrdersTable::instance()).where(OrdersTable::instance().id.equals(orderId)).write(marked);
        }
    };
    // Both callbacks hold copies of the order id and items, and take id and time from the header,
    // so the rows and the request agree.
    auto creating = m_services.writer.create(
        {.writeRows = writeRows,
         .payload = [orderId, refundItems, reason, note](db::Connection &, const DocumentRow &refund) {
             return DocumentWriter::Payload{payload(orderId, refund.id, reason, note, refundItems, refund.at)};
         }});
    co_return co_await std::move(creating);
}

QCoro::Task<bool> RefundRepository::isFullyRefunded(QString orderId)
{
    // fullyRefunded makes several reads; the transaction lets them see one state.
    co_return co_await m_services.database.transaction(
        [orderId](db::Connection &connection) { return fullyRefunded(connection, orderId); });
}

QCoro::Task<QList<Order>> RefundRepository::getRefundsForOrder(QString orderId)
{
    // Newest first; for equal times the higher rowid comes first.
    co_return co_await m_services.database.select(OrdersTable::instance())
        .where(OrdersTable::instance().customerId.equals(refundLink(orderId)))
        .orderBy({OrdersTable::instance().createdAt.desc(), OrdersTable::instance().rowid().desc()})
        .get();
}

QCoro::Task<double> RefundRepository::getRefundedQuantity(QString orderId, QString productId)
{
    co_return co_await m_services.database.transaction([orderId, productId](db::Connection &connection) {
        // Gives 0 for a product with nothing given back, and otherwise the sum in the lines' own
        // units.
        return refundedByProduct(connection, orderId).value(productId);
    });
}

QCoro::Task<RefundRepository::GivenBack> RefundRepository::givenBack(QString orderId)
{
    co_return co_await m_services.database.run([orderId](db::Connection &connection) {
        return GivenBack{giveback::countsOf(connection, orderId), giveback::refundLinesOf(connection, orderId)};
    });
}
