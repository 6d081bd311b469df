/*
 * Places a sale: it is checked, stored and taken from stock on this device, and then sent to the
 * server. draftOf packs the work into three functions for the document writer: one writes the
 * rows, one builds the request body from what the first left behind, and one undoes the rows.
 * placeOrder hands over that draft and turns the outcome of sending into a placed order, a warning
 * or an exception. The body relies on the rows having been written first, because both share one
 * Recorded object.
 */
#include "features/orders/data/order_service.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_write_back.h"
#include "core/utils/ids.h"
#include "core/utils/number_text.h"
#include "features/orders/data/order_errors.h"
#include "features/orders/data/order_payload.h"
#include "features/orders/data/sale_parties.h"

#include <QLoggingCategory>

#include <memory>

// Debug lines (a sale's whole payload: its customer and amounts) only when asked for by a
// logging rule.
Q_LOGGING_CATEGORY(lcOrderService, "ledrova.orders.service", QtInfoMsg)

using nlohmann::ordered_json;

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// The checks before anything is sent, and the server ids the request names, in one read.
SaleReferences checkSale(db::Connection &connection, const NewOrder &order)
{
    QStringList ids;
    for (const NewOrderLine &line : order.lines)
        ids.append(line.productId);
    // One query fetches the products of all lines; the checks below look them up here by local id.
    QHash<QString, Product> stored;
    for (Product &product : connection.select(products()).where(products().id.isIn(ids)).get())
        stored.insert(product.id, std::move(product));

    SaleReferences references;
    QStringList unsynced;
    for (const NewOrderLine &line : order.lines) {
        const auto product = stored.constFind(line.productId);
        // A product missing from the table is treated like one without a server id, since the
        // request could name neither. The names are collected first, so the exception lists all of
        // them and not just the first.
        if (product == stored.cend() || !product->serverId || product->serverId->isEmpty())
            unsynced.append(line.name);
        else
            references.productServerIds.insert(line.productId, *product->serverId);
    }
    if (!unsynced.isEmpty()) {
        qCInfo(lcOrderService).noquote() << "OrderService: ABORT — unsynced products: [" + unsynced.join(u", ") + u']';
        throw SyncRequiredException(unsynced);
    }
    for (const NewOrderLine &line : order.lines) {
        // The check above has thrown if a product was missing, so the lookup finds a stored row
        // for each line here.
        const double stock = stored.value(line.productId).quantity;
        // Lines are compared one at a time. With a stock of 5, two lines of the same product
        // taking 3 each both pass; the guarded update in record stops the second.
        if (stock < line.baseQuantity()) {
            qCInfo(lcOrderService).noquote()
                << "OrderService: ABORT — insufficient stock for" << line.name << ": have" << plainNumberText(stock)
                << ", need" << plainNumberText(line.baseQuantity());
            throw InsufficientStockException(line.name, stock, line.baseQuantity());
        }
    }

    bool whole = false;
    if (const std::optional<Account> cash = saleparties::mainCashAccount(connection); cash && cash->serverId) {
        // toLongLong clears `whole` unless the entire text is an integer, so a server id such as
        // "12a" leaves the account at 0.
        const qint64 id = cash->serverId->toLongLong(&whole);
        references.cashAccount = whole ? id : 0;
    }
    if (order.customerId) {
        const ContactsTable &contacts = ContactsTable::instance();
        const std::optional<Contact> customer =
            connection.select(contacts).where(contacts.id.equals(*order.customerId)).getSingleOrNull();
        // A customer the server does not know yet goes in by local id, and customerWaits marks
        // that it still has to be resolved.
        if (customer && !customer->serverId) {
            references.customer = order.customerId->toStdString();
            references.customerWaits = true;
        } else if (customer) {
            // `whole` is set afresh by this call; the cash account's result does not carry over.
            const qint64 id = customer->serverId->toLongLong(&whole);
            references.customer = whole ? id : 0;
        }
    }

    QStringList unitIds;
    for (const NewOrderLine &line : order.lines) {
        // A line with a factor of 1 is sent without a unit, so its unit needs no lookup.
        if (line.unitId && line.conversionFactor != 1)
            unitIds.append(*line.unitId);
    }
    if (!unitIds.isEmpty()) {
        const UnitsTable &units = UnitsTable::instance();
        for (const Unit &unit : connection.select(units).where(units.id.isIn(unitIds)).get()) {
            // A unit without a server id is simply left out of the map. Unlike an unsynced
            // product, it does not stop the sale.
            if (unit.serverId)
                references.unitServerIds.insert(unit.id, *unit.serverId);
        }
    }
    return references;
}

// `found` tells a product that is gone from one whose stock is 0, as both return 0.
double storedStock(db::Connection &connection, const QString &productId, bool *found)
{
    double stock = 0;
    *found = false;
    connection.query(QStringLiteral("SELECT quantity FROM products WHERE id = ?"), {productId},
                     [&](sqlite3_stmt *statement) {
                         stock = sqlite3_column_double(statement, 0);
                         *found = true;
                     });
    return stock;
}

// A warning and not an error: the sale stays stored. The text tells the cashier not to enter it
// again, which would sell the goods twice.
AppError unconfirmedWarning()
{
    return {QStringLiteral("The server has not confirmed this sale yet: it is saved on this device and will be sent "
                           "automatically. Do not ring it up again."),
            QStringLiteral("لم يؤكد الخادم هذا البيع بعد: حُفظ على هذا الجهاز وسيُرسل تلقائيًا. لا تسجّله مرة أخرى.")};
}

// What the draft's rows hand to its body, inside the one transaction: the sale with the
// customer it carries, and the server ids its request names, read with the checks.
struct Recorded
{
    // Its customerId is the one saleparties::customerOf returned, not necessarily the one the cart
    // came with.
    NewOrder order;
    SaleReferences references;
};

} // namespace

OrderService::OrderService(DocumentWriter &writer) : m_writer(writer) { }

// Looks for "message" first, then "error", and otherwise takes the body itself as text:
// {"message": "Closed", "error": "E1"} gives "Closed". A null body gives nothing, and placeOrder
// then falls back to the default message.
std::optional<QString> OrderService::extractErrorMessage(const ordered_json &body)
{
    if (body.is_null())
        return std::nullopt;
    if (body.is_object()) {
        if (const ordered_json *message = SyncPushProtocol::firstPresent(body, {"message"}))
            return SyncPushProtocol::text(*message);
        if (const ordered_json *error = SyncPushProtocol::firstPresent(body, {"error"}))
            return SyncPushProtocol::text(*error);
    }
    return SyncPushProtocol::text(body);
}

DocumentWriter::Draft OrderService::draftOf(NewOrder order)
{
    // Made anew for each sale; the writer runs its functions one after the other in one job.
    const auto recorded = std::make_shared<Recorded>();
    // writeRows and takeBack each hold their own copy of the order, so the draft does not depend
    // on the caller's. `recorded` is shared by writeRows and payload and is empty until writeRows
    // has run.
    return {.writeRows =
                [order, recorded](db::Connection &connection, const DocumentRow &row) {
                    recorded->order = order;
                    // The customer is settled before checkSale, which looks up that customer's
                    // server id, and before record, which stores it. Done later, the row and the
                    // request could name different customers.
                    recorded->order.customerId = saleparties::customerOf(connection, order.customerId);
                    recorded->references = checkSale(connection, recorded->order);
                    record(connection, recorded->order, row);
                },
            .payload =
                [recorded](db::Connection &, const DocumentRow &row) {
                    // The id and time come from the same row that record stored, so the server's
                    // order and the local one agree on both.
                    const ordered_json body = orderPayload(recorded->order, recorded->references, row.id, row.at);
                    return DocumentWriter::Payload{QString::fromStdString(body.dump())};
                },
            .takeBack = [order](db::Connection &connection, const QString &id) { takeBack(connection, order, id); }};
}

// Has to run inside a transaction: a throw in the second loop comes after the order and some lines
// are already inserted, and only a rollback removes them.
void OrderService::record(db::Connection &connection, const NewOrder &order, const DocumentRow &header)
{
    // Goes through all lines before the first write, so a plain shortage is reported with the
    // actual stock. The throw further down can only give 0.
    for (const NewOrderLine &line : order.lines) {
        bool found = false;
        const double stock = storedStock(connection, line.productId, &found);
        if (!found)
            throw InsufficientStockException(line.name, 0, line.quantity);
        if (stock < line.baseQuantity())
            throw InsufficientStockException(line.name, stock, line.baseQuantity());
    }

    OrdersCompanion row = OrdersCompanion::insert({.id = header.id, .orderAmount = order.orderAmount});
    row.totalTax = order.totalTax;
    row.totalDiscount = order.totalDiscount;
    row.orderStatus = header.status;
    row.paymentMethod = order.paymentMethod;
    row.customerId = order.customerId;
    // An empty code is stored as null, so "no coupon" has one form in the table.
    row.couponCode = order.couponCode.isEmpty() ? std::nullopt : std::optional<QString>(order.couponCode);
    row.couponDiscount = 0.0;
    row.source = QStringLiteral("pos");
    row.synced = false;
    row.createdAt = header.at;
    row.receivedAmount = order.receivedAmount;
    connection.into(OrdersTable::instance()).insert(row);

    // Checks and lowers the stock in one statement, so it cannot go below zero. With a stock of 5
    // and two lines of 3, the first update leaves 2 and the second matches no row, which ends the
    // sale.
    const QString lower = QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?");
    for (const NewOrderLine &line : order.lines) {
        OrderItemsCompanion item = OrderItemsCompanion::insert({.id = newId(),
                                                                .orderId = header.id,
                                                                .productId = line.productId,
                                                                .productName = line.name,
                                                                .quantity = line.quantity,
                                                                .price = line.price});
        item.tax = line.tax;
        item.discount = line.discount;
        item.purchasePrice = line.purchasePrice;
        item.unitId = line.unitId;
        item.unitQuantity = line.quantity;
        // A factor of 1 is stored as null, the same form the pulled lines use.
        item.conversionFactor =
            line.conversionFactor != 1 ? std::optional<double>(line.conversionFactor) : std::nullopt;
        connection.into(OrderItemsTable::instance()).insert(item);

        // Stock is kept in the product's base unit, so the base quantity is taken from it and not
        // the quantity in the line's unit.
        const double taken = line.baseQuantity();
        if (connection.execute(lower, {taken, line.productId, taken}) == 0)
            throw InsufficientStockException(line.name, 0, line.quantity);
        // One row changed: the product lists refresh that row alone.
        connection.notifyRowWritten(products().tableName(), line.productId);
    }
}

// Undoes what record wrote, working from the order itself, so it does not need the rows it
// deletes.
void OrderService::takeBack(db::Connection &connection, const NewOrder &order, const QString &orderId)
{
    const OrderItemsTable &items = OrderItemsTable::instance();
    const OrdersTable &orders = OrdersTable::instance();
    // The lines go before the order, so at no point does a line name an order that is gone.
    connection.deleteFrom(items).where(items.orderId.equals(orderId)).go();
    connection.deleteFrom(orders).where(orders.id.equals(orderId)).go();
    // Adds the quantity back instead of restoring an earlier figure, which keeps other changes
    // made since: a stock of 10 less this sale's 3 and another sale's 2 is 5, and taking this one
    // back gives 8.
    const QString restore = QStringLiteral("UPDATE products SET quantity = quantity + ? WHERE id = ?");
    for (const NewOrderLine &line : order.lines) {
        connection.execute(restore, {line.baseQuantity(), line.productId});
        connection.notifyRowWritten(products().tableName(), line.productId);
    }
}

QCoro::Task<PlacedOrder> OrderService::placeOrder(NewOrder order)
{
    qCInfo(lcOrderService).noquote() << "OrderService: placeOrder called," << order.lines.size() << "items";
    // Recorded before anything is sent: a sale the server books can never be lost here, and
    // one refused here (short stock, a file another program holds) never reaches the server.
    auto placing = m_writer.createAndSend(draftOf(std::move(order)));
    const DocumentWriter::Created created = co_await std::move(placing);
    const ImmediatePush::Result &sent = created.sent;
    PlacedOrder placed{.orderId = created.id};
    switch (sent.outcome) {
    case ImmediatePush::Outcome::Settled:
        placed.synced = true;
        // The answer may hold no id that can be read. The sale still counts as synced, and
        // serverId stays empty.
        placed.serverId = SyncWriteBack::serverIdFromAnswer(sent.answer->body, {{orderkind::answerIdKey}});
        qCInfo(lcOrderService).noquote() << "OrderService: SUCCESS serverId="
                + placed.serverId.value_or(QStringLiteral("null"));
        break;
    case ImmediatePush::Outcome::Refused: {
        const HttpError &refusal = *sent.failure;
        qCInfo(lcOrderService).noquote() << "OrderService: refused" << refusal.status() << "— the sale is taken back";
        // The caller gets the server's status with its own words where it sent some. No
        // PlacedOrder is returned, because the sale no longer exists on the device.
        throw ServerRejectionException(
            refusal.status(), extractErrorMessage(refusal.body()).value_or(ServerRejectionException::defaultMessage));
    }
    case ImmediatePush::Outcome::Queued:
        qCInfo(lcOrderService).noquote() << "OrderService: queued for sync";
        // Only a failed attempt to send brings the warning. A sale queued without a failure
        // returns with synced still false and no warning.
        if (sent.failure)
            placed.warning = unconfirmedWarning();
        break;
    }
    co_return placed;
}
