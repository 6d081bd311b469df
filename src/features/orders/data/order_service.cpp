#include "features/orders/data/order_service.h"

#include "core/api/http_client.h"
#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/connectivity_monitor.h"
#include "core/sync/sync_push_protocol.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"
#include "features/orders/data/order_errors.h"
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

// The id the server gave the sale: the first present of `order_id`, `id`, `data.id` and
// `data.order_id`, as text.
std::optional<QString> serverIdOf(const ordered_json &body)
{
    if (!body.is_object())
        return std::nullopt;
    const ordered_json *id = SyncPushProtocol::firstPresent(body, {"order_id", "id"});
    if (!id) {
        const auto data = body.find("data");
        if (data != body.end() && data->is_object())
            id = SyncPushProtocol::firstPresent(*data, {"id", "order_id"});
    }
    return id ? SyncPushProtocol::text(*id) : std::nullopt;
}

// The request the push sends for the sale's queue row: the same body under the same key.
HttpRequest queuedRequest(const SyncQueueRequest &request, const ordered_json &payload)
{
    SyncQueueData row;
    row.endpoint = request.endpoint;
    row.method = request.method;
    row.idempotencyKey = request.idempotencyKey.value_or(QString());
    return SyncPushProtocol::requestFor(row, payload);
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

AppError shortStockWarning(const QString &order)
{
    return {QStringLiteral("The server holds order %1, but the stock here was short: it is recorded with the stock "
                           "lowered as far as it goes. Do not sell it again.")
                .arg(order),
            QStringLiteral("الطلب %1 مسجل لدى الخادم، لكن المخزون هنا كان غير كافٍ: سُجّل الطلب وخُفّض المخزون قدر "
                           "الإمكان. لا تبعه مرة أخرى.")
                .arg(order)};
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
    const bool guarded = record.stock == StockRule::Guarded;
    if (guarded) {
        for (const NewOrderLine &line : order.lines) {
            bool found = false;
            const double stock = storedStock(connection, line.productId, &found);
            if (!found)
                throw InsufficientStockException(line.name, 0, line.quantity);
            if (stock < line.baseQuantity())
                throw InsufficientStockException(line.name, stock, line.baseQuantity());
        }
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
    row.synced = record.synced;
    row.serverId = record.serverId;
    row.createdAt = record.createdAt;
    connection.into(OrdersTable::instance()).insert(row);

    const QString lower = guarded
        ? QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = ? AND quantity >= ?")
        : QStringLiteral("UPDATE products SET quantity = MAX(quantity - ?, 0) WHERE id = ?");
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
        const int changed = guarded ? connection.execute(lower, {taken, line.productId, taken})
                                    : connection.execute(lower, {taken, line.productId});
        if (changed == 0 && guarded)
            throw InsufficientStockException(line.name, 0, line.quantity);
        // One row changed: the product lists refresh that row alone.
        connection.notifyRowWritten(products().tableName(), line.productId);
    }
    if (record.queued)
        queue.enqueue(connection, *record.queued);
}

QCoro::Task<PlacedOrder> OrderService::placeOrder(NewOrder order)
{
    // The service lives as long as the container; what a step needs is copied here all the
    // same, so nothing below reads a member after a suspension.
    AppDatabase &database = m_services.database;
    SyncQueueDao &queue = m_services.queue;
    ConnectivityMonitor &connectivity = m_services.connectivity;
    const std::shared_ptr<HttpClient> client = m_services.tenantClient();

    Record record{.orderId = newId(), .createdAt = m_services.clock->now()};
    qCInfo(lcOrderService).noquote() << "OrderService: placeOrder called," << order.lines.size() << "items";

    auto checks = database.run([order](db::Connection &connection) { return checkSale(connection, order); });
    const SaleReferences references = co_await std::move(checks);
    const ordered_json payload = orderPayload(order, references);
    const QString payloadText = QString::fromStdString(payload.dump());
    qCDebug(lcOrderService).noquote() << "OrderService: payload =" << payloadText;
    const SyncQueueRequest request{.entityType = entityType,
                                   .entityId = record.orderId,
                                   .operation = SyncQueueDao::createOperation,
                                   .endpoint = endpoint,
                                   .method = QStringLiteral("POST"),
                                   .payload = payloadText,
                                   .priority = 0,
                                   .idempotencyKey = newId()};

    const bool online = co_await connectivity.isOnline();
    if (!online) {
        qCInfo(lcOrderService).noquote() << "OrderService: OFFLINE — queuing for later";
    } else if (references.customerWaits) {
        qCInfo(lcOrderService).noquote() << "OrderService: the customer has no server id yet — queuing for later";
    } else {
        qCInfo(lcOrderService).noquote() << "OrderService: POST" << client->baseUrl() + endpoint;
        try {
            auto sent = client->send(queuedRequest(request, payload));
            const HttpResponse answer = co_await std::move(sent);
            record.synced = true;
            record.serverId = serverIdOf(answer.body);
            qCInfo(lcOrderService).noquote() << "OrderService: SUCCESS" << answer.status
                                             << "serverId=" + record.serverId.value_or(QStringLiteral("null"));
        } catch (const HttpError &error) {
            const int status = error.status();
            qCInfo(lcOrderService).noquote()
                << "OrderService:" << HttpError::kindName(error.kind()) << status << "=>"
                << (error.hasResponse() ? SyncPushProtocol::bodyText(error.body()) : QString::fromUtf8(error.what()));
            if (status >= 400 && status <= 499)
                throw ServerRejectionException(
                    status, extractErrorMessage(error.body()).value_or(ServerRejectionException::defaultMessage));
        }
    }
    if (!record.synced)
        record.queued = request;

    PlacedOrder placed{.orderId = record.orderId, .synced = record.synced, .serverId = record.serverId};
    bool shortAfterServer = false;
    try {
        auto write = database.transaction([queue = &queue, order, record](db::Connection &connection) {
            OrderService::record(connection, *queue, order, record);
        });
        co_await std::move(write);
    } catch (const InsufficientStockException &) {
        if (!record.synced)
            throw;
        shortAfterServer = true;
    }
    if (shortAfterServer) {
        // The server holds the sale already (the stock here fell while the request was out):
        // telling the cashier it failed would get it sold twice.
        qCWarning(lcOrderService).noquote()
            << "OrderService: stock short after the server took order" << record.serverId.value_or(record.orderId);
        record.stock = StockRule::Lenient;
        auto lenient = database.transaction([queue = &queue, order, record](db::Connection &connection) {
            OrderService::record(connection, *queue, order, record);
        });
        co_await std::move(lenient);
        placed.warning = shortStockWarning(record.serverId.value_or(record.orderId));
    }
    qCInfo(lcOrderService).noquote() << "OrderService: local DB saved, synced="
            + QString::fromLatin1(record.synced ? "true" : "false");
    if (record.queued)
        qCInfo(lcOrderService).noquote() << "OrderService: queued for sync";
    co_return placed;
}
