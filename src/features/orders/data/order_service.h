#pragma once

#include "core/sync/sync_queue_dao.h"
#include "core/utils/app_error.h"
#include "features/orders/data/new_order.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class ConnectivityMonitor;
class HttpClient;

// A sale recorded on the device.
struct PlacedOrder
{
    QString orderId = {}; // local id
    bool synced = false;
    std::optional<QString> serverId = {};
    // Set when the server took the sale but the stock here was short by then: the sale is
    // recorded all the same (stock lowered as far as it goes) and this says so by the order.
    std::optional<AppError> warning = {};
};

// The one write path of the point of sale (orderServiceProvider). It refuses a sale whose
// products the server does not know yet or whose stock is short, sends it first when online
// (POST "/pos/place/order", under an Idempotency-Key made for the sale), then records the
// order, its lines and the stock decrement in one transaction, together with the queue row
// of the same request (same body, same key, priority 0) when the server did not take it. A
// 4xx answer refuses the sale with nothing stored; no answer, a time-out or a 5xx leaves it
// to the queue, whose push under the same key cannot book it twice. A sale whose customer
// has no server id yet is not sent directly: its queue row waits until the customer has one.
class OrderService
{
public:
    static inline const QString entityType = QStringLiteral("order");
    static inline const QString endpoint = QStringLiteral("/pos/place/order");

    struct Services
    {
        AppDatabase &database;
        SyncQueueDao &queue;
        ConnectivityMonitor &connectivity;
        std::function<std::shared_ptr<HttpClient>()> tenantClient;
        std::shared_ptr<Clock> clock;
    };

    explicit OrderService(Services services);

    // Gives the local order id and how the sale went. Throws SyncRequiredException,
    // InsufficientStockException or ServerRejectionException with nothing stored; any other
    // failure of the request or of the database reaches the caller, nothing stored either.
    QCoro::Task<PlacedOrder> placeOrder(NewOrder order);

    // The server's message in an answer body: none without a body; a text as it is; a
    // JSON object's `message`, else its `error`, else the object itself as text; anything
    // else as JSON text.
    static std::optional<QString> extractErrorMessage(const nlohmann::ordered_json &body);

    // How the local transaction treats the stock.
    enum class StockRule {
        Guarded, // each line checked and lowered only while the stock holds it; else nothing is stored
        Lenient, // lowered as far as it goes, never below 0: the server already holds the sale
    };
    // The order row as written.
    struct Record
    {
        QString orderId = {};
        QDateTime createdAt = {};
        bool synced = false;
        std::optional<QString> serverId = {};
        std::optional<SyncQueueRequest> queued = {}; // the queue row, when the server did not take it
        StockRule stock = StockRule::Guarded;
    };
    // The local part of a sale inside the caller's transaction: the stock checks, the order
    // and its lines, the stock decrement and the queue row.
    static void record(db::Connection &connection, SyncQueueDao &queue, const NewOrder &order, const Record &record);

private:
    Services m_services;
};
