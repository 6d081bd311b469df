#pragma once

#include "core/db/app_database.h"
#include "core/db/tables/orders_table.h"
#include "core/utils/money.h"

#include <QDate>
#include <QTimeZone>

#include <memory>
#include <optional>

class Clock;
class DocumentWriter;

struct OrderWithItems
{
    Order order;
    QList<OrderItem> items;
};

struct TodayOrderStats
{
    qint64 orderCount = 0;
    double totalRevenue = 0;
    double averageOrder = 0;

    bool operator==(const TodayOrderStats &) const = default;
};

// What the order list shows: an id or product name holding the search text, one status,
// whole local days from `start` to `end`; each part left empty lifts its filter.
struct OrderFilter
{
    QString search = {};
    QString status = {};
    std::optional<QDate> start = {};
    std::optional<QDate> end = {};
};

// The read side of the shop's orders (sales, refunds, pulled orders) and the one place that
// changes an order's status (through the order kind's writer: the row and its queued PUT in
// one transaction).
class OrderRepository
{
public:
    struct Services
    {
        AppDatabase &database;
        DocumentWriter &writer;
        std::shared_ptr<Clock> clock;
        QTimeZone zone = QTimeZone::systemTimeZone();
    };
    using Select = db::SelectStatement<OrdersTable, AppDatabase>;

    explicit OrderRepository(Services services);

    // The orders under `filter`, newest first (the list model's query).
    Select selectAll(const OrderFilter &filter) const;
    // From local midnight of `start` to local midnight after `end`, in `zone` (a day of a
    // summer-time change is 23 or 25 hours long).
    static std::pair<QDateTime, QDateTime> dayBounds(QDate start, QDate end, const QTimeZone &zone);

    QCoro::Task<std::optional<Order>> getById(QString id);
    QCoro::Task<QList<OrderItem>> getOrderItems(QString id);
    QCoro::Task<std::optional<OrderWithItems>> getOrderWithItems(QString id);
    // Today's orders whatever their status; on a day without any, the month to date.
    QCoro::Task<TodayOrderStats> getTodayStats();
    QCoro::Task<double> getOrderProfit(QString id);
    QCoro::Task<std::optional<QString>> getFirstProductName(QString id);
    QCoro::Task<double> getItemCount(QString id);
    // Moves the order to `status` when its status allows it (orderkind::targetsFrom); the
    // change is queued as PUT "/order/details/{id}", with the local id while the order has
    // no server id. Refusals throw DocumentRefusedException and write nothing.
    QCoro::Task<> updateStatus(QString id, QString status);

    // The sales and refunds of this device waiting to be taken by the server: its books (the
    // vouchers every device pulls) hold them only once taken. What it refused is not waiting.
    static qint64 waitingForServer(db::Connection &connection);
    static double lineProfit(const OrderItem &line);
    // A line's profit: (price - unit cost) × quantity - its discount, to the cent.
    static Money profitOf(double price, double unitCost, double quantity, double discount);
    static double orderProfit(const QList<OrderItem> &lines);

private:
    Services m_services;
};
