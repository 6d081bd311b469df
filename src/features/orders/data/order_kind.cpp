/*
 * Describes the sales order to the shared document code: its tables, statuses, sending, pulling
 * and the status changes users may make. One small table of changes drives both the transitions
 * handed over in make() and the lookups targetsFrom() and actionTo(), so what is offered and what
 * is sent cannot drift apart. takeBackStock() is handed over as the step that undoes a sale's or
 * refund's effect on stock.
 */
#include "features/orders/data/order_kind.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/status_texts.h"
#include "core/utils/payload_writer.h"
#include "features/orders/data/order_pull.h"

namespace {

// (from, action, to): the status changes a user may make, in the order they are offered.
struct Change
{
    const char *from;
    const char *action;
    const char *to;
};
// Row order is the order offered. A status with no row as `from`, such as "delivered", "cancelled"
// or "completed", is final for the user. A new row reaches the transitions and both lookups by
// itself, but its statuses must also be listed in make().
constexpr Change changes[] = {
    {"pending", "confirm", "confirmed"},
    {"pending", "cancel", "cancelled"},
    {"confirmed", "deliver", "delivered"},
    {"confirmed", "cancel", "cancelled"},
};

// Turns each row into a PUT whose body repeats the id and names the new status: confirming a
// pending order sends order_status "confirmed". Priority 1 places these changes behind sales,
// which have 0.
std::vector<DocumentTransition> transitions()
{
    std::vector<DocumentTransition> table;
    for (const Change &change : changes) {
        // Made as a QString here so that the payload lambda can hold its own copy; it runs after
        // this loop has ended.
        const QString to = QLatin1StringView(change.to);
        // The id goes along as in the path, so that the push can put the server id into
        // both for a change made before the sale reached the server.
        table.push_back({.from = QLatin1StringView(change.from),
                         .action = QLatin1StringView(change.action),
                         .to = to,
                         .method = QStringLiteral("PUT"),
                         .path = QStringLiteral("/order/details/{id}"),
                         .payload =
                             [to](db::Connection &, const DocumentRow &row) {
                                 return PayloadWriter().text("id", row.pathId()).text("order_status", to).toText();
                             },
                         .queuePriority = 1});
    }
    return table;
}

} // namespace

namespace orderkind {

// A counter sale starts as "completed", so none of the user's changes applies to it. The statuses
// marked false (processing, completed, refunded) are known, with a label and colour, but are not
// among the list's chips. takesBackIn names the products table because takeBackStock() writes
// there. The designated fields must keep the order in which the structs declare them.
DocumentKind make()
{
    return DocumentKind{
        .name = name,
        .label = {QStringLiteral("Order"), QStringLiteral("طلب")},
        .icon = QStringLiteral("receipt"),
        .tables = {.header = OrdersSchema::name,
                   .lines = OrderItemsSchema::name,
                   .linesParent = OrderItemsSchema::columns[OrderItemsSchema::Index::orderId].name,
                   .number = "id",
                   .status = OrdersSchema::columns[OrdersSchema::Index::orderStatus].name},
        .initialStatus = completed,
        .endpoint = placePath,
        .sendsAtOnce = true,
        .answerWait = answerWait,
        // Sales go to the server ahead of the changes waiting with them.
        .queuePriority = 0,
        // The list's chips: pending, confirmed, delivered, cancelled.
        .statuses = {{pending, {QStringLiteral("Pending"), QStringLiteral("قيد الانتظار")}, statushue::amber},
                     {QStringLiteral("confirmed"),
                      {QStringLiteral("Confirmed"), QStringLiteral("مؤكد")},
                      statushue::blue},
                     {QStringLiteral("processing"),
                      {QStringLiteral("Processing"), QStringLiteral("قيد المعالجة")},
                      statushue::blue,
                      {},
                      false},
                     {QStringLiteral("delivered"), statustext::delivered, statushue::green},
                     {QStringLiteral("completed"), statustext::completed, statushue::green, {}, false},
                     {QStringLiteral("cancelled"), statustext::cancelled, statushue::red},
                     {refunded, {QStringLiteral("Refund"), QStringLiteral("استرجاع")}, statushue::amber, {}, false}},
        .transitions = transitions(),
        .takeBack = &takeBackStock,
        .takesBackIn = {ProductsSchema::name},
        // The sync log shows a sale with the cart.
        .sync = {.icon = QStringLiteral("cart"),
                 .pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                            .order = 10,
                                            .changeKey = QStringLiteral("orders"),
                                            .run = &pullOrders},
                 .deletionType = QStringLiteral("orders"),
                 // A sales return names the sale it gives goods back of.
                 .referenceKeys = {"order_id"},
                 .answerIds = {{answerIdKey}}}};
}

// Sums all of the order's lines per product and then updates each product once, so a product on
// two lines is not missed: 2 boxes of 12 and 3 single pieces add 27. A refund's line of -1 box
// takes 12 off again. A null, zero or negative factor falls to the ELSE and counts as 1, the same
// rule as giveback::factorOf(). The outer WHERE leaves products outside the order unwritten. Each
// run adds the amounts again, so it must run once per order.
void takeBackStock(db::Connection &connection, const DocumentRow &row)
{
    connection.rawUpdate(
        QStringLiteral("UPDATE products SET quantity = quantity + (SELECT TOTAL(l.quantity * CASE WHEN "
                       "l.conversion_factor > 0 THEN l.conversion_factor ELSE 1 END) FROM order_items l WHERE "
                       "l.order_id = ?1 AND l.product_id = products.id) "
                       "WHERE id IN (SELECT product_id FROM order_items WHERE order_id = ?1)"),
        db::sqlValues(row.id), {QString::fromLatin1(ProductsSchema::name.data(), ProductsSchema::name.size())});
}

// For example, "pending" gives "confirmed" and then "cancelled", while "confirmed" gives
// "delivered" and then "cancelled".
QStringList targetsFrom(const QString &status)
{
    QStringList targets;
    for (const Change &change : changes) {
        if (status == QLatin1StringView(change.from))
            targets.append(QLatin1StringView(change.to));
    }
    return targets;
}

// Both ends must match one row: "pending" to "confirmed" gives "confirm", but "pending" to
// "delivered" gives an empty text because no single step leads there.
QString actionTo(const QString &status, const QString &target)
{
    for (const Change &change : changes) {
        if (status == QLatin1StringView(change.from) && target == QLatin1StringView(change.to))
            return QLatin1StringView(change.action);
    }
    return {};
}

} // namespace orderkind
