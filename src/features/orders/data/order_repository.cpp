/*
 * Builds the order list's query, reads single orders with their lines, and works out profits and
 * the day's figures from the local tables. The reads by id build on getById and getOrderItems, so
 * a missing order comes back as an empty result rather than an error. Amounts go through Money,
 * which rounds to the cent before adding. Orders are not written here: a status change is checked
 * against the stored status and then handed to the document writer.
 */
#include "features/orders/data/order_repository.h"

#include "core/documents/document_errors.h"
#include "core/documents/document_writer.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/refund_repository.h"

namespace {

const OrdersTable &orders()
{
    return OrdersTable::instance();
}

const OrderItemsTable &items()
{
    return OrderItemsTable::instance();
}

// A refund lowers the revenue and is no order of its own.
TodayOrderStats statsOf(const QList<double> &amounts, qint64 sales)
{
    // With no amounts the stats are all zero, whatever `sales` holds.
    if (amounts.isEmpty())
        return {};
    Money total;
    for (double amount : amounts)
        total += Money::fromDouble(amount);
    // The total takes in refunds but is divided by the sales alone: sales of 100 and 50 with a
    // refund of -30 give a revenue of 120, an order count of 2 and an average of 60. A window
    // holding only refunds has no sales, so the average is set to 0 instead of dividing by zero.
    return {.orderCount = sales,
            .totalRevenue = total.toDouble(),
            .averageOrder = sales < 1 ? 0.0 : Money::fromDouble(total.toDouble() / double(sales)).toDouble()};
}

} // namespace

// The database and the writer are held by reference, so both must outlive the repository.
OrderRepository::OrderRepository(Services services) : m_services(std::move(services)) { }

// The second bound is the first moment no longer included, so compare with "smaller than". The
// same date given twice covers that one whole day, as getTodayStats uses it.
std::pair<QDateTime, QDateTime> OrderRepository::dayBounds(QDate start, QDate end, const QTimeZone &zone)
{
    return {localdays::start(start, zone), localdays::end(end, zone)};
}

// Only builds the statement; the caller runs it.
OrderRepository::Select OrderRepository::selectAll(const OrderFilter &filter) const
{
    Select select = m_services.database.select(orders());
    if (!filter.search.isEmpty()) {
        // The text is matched literally (% and _ too), whatever the letters' case.
        const QString text = filter.search.toLower();
        // A subquery rather than a join, so an order with several matching lines is still listed
        // once.
        select.where(orders().id.lower().contains(text)
                     || orders().id.isInQuery(m_services.database.selectOnly(items())
                                                  .addColumns(items().orderId)
                                                  .where(items().productName.lower().contains(text))
                                                  .subQuery()));
    }
    if (!filter.status.isEmpty())
        select.where(orders().orderStatus.equals(filter.status));
    if (filter.start)
        select.where(orders().createdAt.isBiggerOrEqual(localdays::start(*filter.start, m_services.zone)));
    // The bound is the midnight after the last day and is itself left out: start and end both on 3
    // March list the orders of that whole day, and one made at 00:00 on 4 March is not among them.
    if (filter.end)
        select.where(orders().createdAt.isSmallerThan(localdays::end(*filter.end, m_services.zone)));
    // Of the orders of one second, the one stored last comes first.
    select.orderBy({orders().createdAt.desc(), orders().rowid().desc()});
    return select;
}

QCoro::Task<std::optional<Order>> OrderRepository::getById(QString id)
{
    co_return co_await m_services.database.select(orders()).where(orders().id.equals(id)).getSingleOrNull();
}

// Lines come in the order they were stored. getFirstProductName depends on this order for its
// answer.
QCoro::Task<QList<OrderItem>> OrderRepository::getOrderItems(QString id)
{
    co_return co_await m_services.database.select(items())
        .where(items().orderId.equals(id))
        .orderBy({items().rowid().asc()})
        .get();
}

QCoro::Task<std::optional<OrderWithItems>> OrderRepository::getOrderWithItems(QString id)
{
    std::optional<Order> order = co_await getById(id);
    // A missing order ends here without reading lines, while an order that has no lines is
    // returned with an empty list.
    if (!order)
        co_return std::nullopt;
    QList<OrderItem> lines = co_await getOrderItems(id);
    co_return OrderWithItems{std::move(*order), std::move(lines)};
}

// The amounts and the count are read in one transaction, so an order stored in between cannot be
// in one and not in the other.
QCoro::Task<TodayOrderStats> OrderRepository::getTodayStats()
{
    // The date is taken in the shop's zone: at 22:30 UTC on 5 May a shop at UTC+3 is already in 6
    // May.
    const QDate today = m_services.clock->now().toTimeZone(m_services.zone).date();
    const auto [start, end] = dayBounds(today, today, m_services.zone);
    const QDateTime monthStart = localdays::start(QDate(today.year(), today.month(), 1), m_services.zone);
    auto read = m_services.database.transaction([start, end, monthStart](db::Connection &connection) {
        const auto amounts = [&connection](const db::Condition &when) {
            QList<double> found;
            const QList<db::TypedResult> rows =
                connection.selectOnly(orders()).addColumns(orders().orderAmount).where(when).get();
            found.reserve(rows.size());
            // The one chosen column stands first in each row: read by place, not by label.
            for (const db::TypedResult &row : rows)
                found.append(db::cells::readValue<double>(row.row().at(0)).value_or(0));
            return found;
        };
        // What the server refused to create counts nowhere.
        const db::Condition counted = orders().id.isNotInQuery(SyncQueueDao::refusedCreations());
        db::Condition window =
            orders().createdAt.isBiggerOrEqual(start) && orders().createdAt.isSmallerThan(end) && counted;
        QList<double> found = amounts(window);
        // Emptiness is judged on all counted rows, refunds too, so a day with nothing but a refund
        // keeps today's window and shows a negative revenue.
        if (found.isEmpty()) {
            window = orders().createdAt.isBiggerOrEqual(monthStart) && counted;
            found = amounts(window);
        }
        const auto count = db::countAll();
        // Counts over `window` as it stands after the fallback, so the count and the amounts cover
        // the same period.
        const qint64 sales = connection.selectOnly(orders())
                                 .addColumns(count)
                                 .where(window && RefundRepository::isSale())
                                 .getSingle()
                                 .read(count)
                                 .value_or(0);
        return statsOf(found, sales);
    });
    co_return co_await std::move(read);
}

// Refunds are rows of the same table and are counted with the sales. It works on the caller's
// connection, so it can be part of a larger read.
qint64 OrderRepository::waitingForServer(db::Connection &connection)
{
    const auto count = db::countAll();
    return connection.selectOnly(orders())
        .addColumns(count)
        .where(orders().serverId.isNull() && orders().id.isNotInQuery(SyncQueueDao::refusedCreations()))
        .getSingle()
        .read(count)
        .value_or(0);
}

// The discount is for the whole line and comes off once, after the multiplication: price 12.50,
// cost 8.00, quantity 3 and discount 1.50 give 13.50 - 1.50 = 12.00.
Money OrderRepository::profitOf(double price, double unitCost, double quantity, double discount)
{
    return Money::fromDouble((price - unitCost) * quantity - discount);
}

double OrderRepository::lineProfit(const OrderItem &line)
{
    return profitOf(line.price, line.purchasePrice, line.quantity, line.discount).toDouble();
}

double OrderRepository::orderProfit(const QList<OrderItem> &lines)
{
    Money total;
    // Each line is rounded before it is added, so the total equals the sum of the line profits
    // shown: two lines of 1.004 make 2.00, not 2.01.
    for (const OrderItem &line : lines)
        total += Money::fromDouble(lineProfit(line));
    return total.toDouble();
}

// An unknown id has no lines and so gives 0, the same as an order without lines.
QCoro::Task<double> OrderRepository::getOrderProfit(QString id)
{
    co_return orderProfit(co_await getOrderItems(id));
}

QCoro::Task<std::optional<QString>> OrderRepository::getFirstProductName(QString id)
{
    const QList<OrderItem> lines = co_await getOrderItems(id);
    co_return lines.isEmpty() ? std::nullopt : std::optional(lines.first().productName);
}

// Adds up quantities, not lines: lines of 2 and 0.5 give 2.5. Pulled refund lines hold negative
// quantities and lower the sum.
QCoro::Task<double> OrderRepository::getItemCount(QString id)
{
    double count = 0;
    for (const OrderItem &line : co_await getOrderItems(id))
        count += line.quantity;
    co_return count;
}

QCoro::Task<> OrderRepository::updateStatus(QString id, QString status)
{
    const std::optional<Order> order = co_await getById(id);
    // An empty action stands for a move that is not allowed, and also for an order that does not
    // exist.
    const QString action = order ? orderkind::actionTo(order->orderStatus, status) : QString();
    // The exception carries the current status, or none when the order was not found.
    if (action.isEmpty())
        throw DocumentRefusedException(status, order ? std::optional(order->orderStatus) : std::nullopt);
    co_await m_services.writer.apply(id, action);
}
