#include "features/orders/data/order_service.h"

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/immediate_push.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_write_back.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"
#include "features/orders/data/order_errors.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_payload.h"
#include "features/orders/data/sale_parties.h"

#include <QLoggingCategory>
#include <QUuid>

#include <algorithm>

// Debug lines (a sale's whole payload: its customer and amounts) only when asked for by a
// logging rule.
Q_LOGGING_CATEGORY(lcOrderService, "ledrova.orders.service", QtInfoMsg)

using nlohmann::ordered_json;

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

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
    QHash<QString, Product> stored;
    for (Product &product : connection.select(products()).where(products().id.isIn(ids)).get())
        stored.insert(product.id, std::move(product));

    SaleReferences references;
    QStringList unsynced;
    for (const NewOrderLine &line : order.lines) {
        const auto product = stored.constFind(line.productId);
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
        const double stock = stored.value(line.productId).quantity;
        if (stock < line.baseQuantity()) {
            qCInfo(lcOrderService).noquote()
                << "OrderService: ABORT — insufficient stock for" << line.name << ": have" << plainNumberText(stock)
                << ", need" << plainNumberText(line.baseQuantity());
            throw InsufficientStockException(line.name, stock, line.baseQuantity());
        }
    }

    bool whole = false;
    if (const std::optional<Account> cash = saleparties::mainCashAccount(connection); cash && cash->serverId) {
        const qint64 id = cash->serverId->toLongLong(&whole);
        references.cashAccount = whole ? id : 0;
    }
    if (order.customerId) {
        const ContactsTable &contacts = ContactsTable::instance();
        const std::optional<Contact> customer =
            connection.select(contacts).where(contacts.id.equals(*order.customerId)).getSingleOrNull();
        if (customer && !customer->serverId) {
            references.customer = order.customerId->toStdString();
            references.customerWaits = true;
        } else if (customer) {
            const qint64 id = customer->serverId->toLongLong(&whole);
            references.customer = whole ? id : 0;
        }
    }

    QStringList unitIds;
    for (const NewOrderLine &line : order.lines) {
        if (line.unitId && line.conversionFactor != 1)
            unitIds.append(*line.unitId);
    }
    if (!unitIds.isEmpty()) {
        const UnitsTable &units = UnitsTable::instance();
        for (const Unit &unit : connection.select(units).where(units.id.isIn(unitIds)).get()) {
            if (unit.serverId)
                references.unitServerIds.insert(unit.id, *unit.serverId);
        }
    }
    return references;
}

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

AppError unconfirmedWarning()
{
    return {QStringLiteral("The server has not confirmed this sale yet: it is saved on this device and will be sent "
                           "automatically. Do not ring it up again."),
            QStringLiteral("لم يؤكد الخادم هذا البيع بعد: حُفظ على هذا الجهاز وسيُرسل تلقائيًا. لا تسجّله مرة أخرى.")};
}

} // namespace

OrderService::OrderService(Services services) : m_services(std::move(services)) { }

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

void OrderService::record(db::Connection &connection, SyncQueueDao &queue, const NewOrder &order, const Record &record)
{
    for (const NewOrderLine &line : order.lines) {
        bool found = false;
        const double stock = storedStock(connection, line.productId, &found);
        if (!found)
            throw InsufficientStockException(line.name, 0, line.quantity);
        if (stock < line.baseQuantity())
            throw InsufficientStockException(line.name, stock, line.baseQuantity());
    }

    OrdersCompanion row = OrdersCompanion::insert({.id = record.orderId, .orderAmount = order.orderAmount});
    row.totalTax = order.totalTax;
    row.totalDiscount = order.totalDiscount;
    row.orderStatus = QStringLiteral("completed");
    row.paymentMethod = order.paymentMethod;
    row.customerId = order.customerId;
    row.couponCode = order.couponCode.isEmpty() ? std::nullopt : std::optional<QString>(order.couponCode);
    row.couponDiscount = 0.0;
    row.source = QStringLiteral("pos");
    row.synced = false;
    row.createdAt = record.createdAt;
    connection.into(OrdersTable::instance()).insert(row);

    const QString lower = QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?");
    for (const NewOrderLine &line : order.lines) {
        OrderItemsCompanion item = OrderItemsCompanion::insert({.id = newId(),
                                                                .orderId = record.orderId,
                                                                .productId = line.productId,
                                                                .productName = line.name,
                                                                .quantity = line.quantity,
                                                                .price = line.price});
        item.tax = line.tax;
        item.discount = line.discount;
        item.purchasePrice = line.purchasePrice;
        item.unitId = line.unitId;
        item.unitQuantity = line.quantity;
        item.conversionFactor =
            line.conversionFactor != 1 ? std::optional<double>(line.conversionFactor) : std::nullopt;
        connection.into(OrderItemsTable::instance()).insert(item);

        const double taken = line.baseQuantity();
        if (connection.execute(lower, {taken, line.productId, taken}) == 0)
            throw InsufficientStockException(line.name, 0, line.quantity);
        // One row changed: the product lists refresh that row alone.
        connection.notifyRowWritten(products().tableName(), line.productId);
    }
    queuedrecord::enqueueToSend(queue.writer(), connection, record.queued, record.sendNow);
}

void OrderService::takeBack(db::Connection &connection, const NewOrder &order, const QString &orderId)
{
    const OrderItemsTable &items = OrderItemsTable::instance();
    const OrdersTable &orders = OrdersTable::instance();
    connection.deleteFrom(items).where(items.orderId.equals(orderId)).go();
    connection.deleteFrom(orders).where(orders.id.equals(orderId)).go();
    const QString restore = QStringLiteral("UPDATE products SET quantity = quantity + ? WHERE id = ?");
    for (const NewOrderLine &line : order.lines) {
        connection.execute(restore, {line.baseQuantity(), line.productId});
        connection.notifyRowWritten(products().tableName(), line.productId);
    }
}

QCoro::Task<PlacedOrder> OrderService::placeOrder(NewOrder order)
{
    // The service lives as long as the container; what a step needs is copied here all the
    // same, so nothing below reads a member after a suspension.
    AppDatabase &database = m_services.database;
    ImmediatePush &push = m_services.push;
    const QString orderId = newId();
    const QString key = newId();
    const QDateTime createdAt = m_services.clock->now();
    qCInfo(lcOrderService).noquote() << "OrderService: placeOrder called," << order.lines.size() << "items";

    auto asking = push.canSendNow();
    const bool sendNow = co_await std::move(asking);

    // Recorded before anything is sent: a sale the server books can never be lost here, and
    // one refused here (short stock, a file another program holds) never reaches the server.
    auto recording =
        database.transaction([queue = &m_services.queue, order = NewOrder(order), orderId = QString(orderId),
                              key = QString(key), createdAt = QDateTime(createdAt), sendNow](db::Connection &c) {
            NewOrder carried = order;
            carried.customerId = saleparties::customerOf(c, order.customerId);
            const ordered_json payload = orderPayload(carried, checkSale(c, carried), orderId);
            SyncQueueRequest request =
                queuedrecord::creation(entityType, orderId, endpoint, QString::fromStdString(payload.dump()), 0);
            request.idempotencyKey = key;
            OrderService::record(c, *queue, carried,
                                 {.orderId = orderId, .createdAt = createdAt, .queued = request, .sendNow = sendNow});
            return request;
        });
    const SyncQueueRequest queued = co_await std::move(recording);
    qCDebug(lcOrderService).noquote() << "OrderService: recorded, payload =" << queued.payload;

    auto sending = push.sendCommitted(
        {.queued = queued, .sendNow = sendNow},
        {.deadline = answerWait,
         .takeBack = [order = NewOrder(order), orderId = QString(orderId)](db::Connection &connection) {
             OrderService::takeBack(connection, order, orderId);
         }});
    const ImmediatePush::Result sent = co_await std::move(sending);
    PlacedOrder placed{.orderId = orderId};
    switch (sent.outcome) {
    case ImmediatePush::Outcome::Settled:
        placed.synced = true;
        placed.serverId = SyncWriteBack::serverIdFromAnswer(sent.answer->body, {{orderkind::answerIdKey}});
        qCInfo(lcOrderService).noquote() << "OrderService: SUCCESS serverId="
                + placed.serverId.value_or(QStringLiteral("null"));
        break;
    case ImmediatePush::Outcome::Refused: {
        const HttpError &refusal = *sent.failure;
        qCInfo(lcOrderService).noquote() << "OrderService: refused" << refusal.status() << "— the sale is taken back";
        throw ServerRejectionException(
            refusal.status(), extractErrorMessage(refusal.body()).value_or(ServerRejectionException::defaultMessage));
    }
    case ImmediatePush::Outcome::Queued:
        qCInfo(lcOrderService).noquote() << "OrderService: queued for sync";
        if (sent.failure)
            placed.warning = unconfirmedWarning();
        break;
    }
    co_return placed;
}
