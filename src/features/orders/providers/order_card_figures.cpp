/*
 * Fills an order card's product, quantity and profit from the order's lines. Setting the order id
 * clears the old figures, starts a read of the lines and then of the first product's names, and
 * stores the result when it arrives. The raw quantity and profit are kept as doubles; the getters
 * cut or round them only when the card asks.
 */
#include "features/orders/providers/order_card_figures.h"

#include "core/db/database.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/orders/data/order_line_names.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"

#include <cmath>

namespace {

struct CardLines
{
    QList<OrderItem> lines;
    // The first line's product's names where it has an Arabic one.
    QHash<QString, orderlinenames::Names> names;
};

// The container outlives the card that asks.
QCoro::Task<CardLines> readLines(AppScope &scope, QString orderId)
{
    CardLines read{.lines = co_await scope.module<OrdersModule>().orderRepository().getOrderItems(orderId),
                   .names = {}};
    if (!read.lines.isEmpty()) {
        // Only the first line's product is looked up, since the card names no other. The id is
        // copied into the lambda, so the query does not depend on the list.
        read.names = co_await scope.appDatabase().run([productId = read.lines.first().productId](db::Connection &c) {
            return orderlinenames::read(c, {productId});
        });
    }
    co_return read;
}

} // namespace

OrderCardFigures::OrderCardFigures(QObject *parent) : FutureState(parent) { }

void OrderCardFigures::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    Q_EMIT orderIdChanged();
    // Cleared and announced before the load, so the card does not show the previous order's
    // figures under the new id while waiting.
    m_productName.clear();
    m_productNameAr.clear();
    m_itemCount = 0;
    m_profit = 0;
    Q_EMIT figuresChanged();
    load(readLines(scope(), id), [this](const CardLines &read) {
        const QList<OrderItem> &lines = read.lines;
        m_productName = lines.isEmpty() ? QString() : lines.first().productName;
        m_productNameAr.clear();
        if (!lines.isEmpty()) {
            // Without an entry for the product, the name stored on the line stays and the Arabic
            // name is empty.
            if (const auto found = read.names.constFind(lines.first().productId); found != read.names.constEnd()) {
                m_productName = found->name;
                m_productNameAr = found->nameAr.value_or(QString());
            }
        }
        double count = 0;
        for (const OrderItem &line : std::as_const(lines))
            count += line.quantity;
        m_itemCount = count;
        m_profit = OrderRepository::orderProfit(lines);
        Q_EMIT figuresChanged();
    });
}

int OrderCardFigures::itemCount() const
{
    // 2.75 becomes 2, 0.5 becomes 0 and -3 becomes 0.
    return m_itemCount > 0 ? int(std::trunc(m_itemCount)) : 0;
}

int OrderCardFigures::profitSign() const
{
    // The sign is judged in cents, so a profit that comes to 0 cents counts as none and
    // profitText() is empty too.
    const qint64 cents = Money::fromDouble(m_profit).cents();
    return cents > 0 ? 1 : (cents < 0 ? -1 : 0);
}

QString OrderCardFigures::profitText() const
{
    return profitSign() == 0 ? QString() : Formatters::amount(m_profit);
}
