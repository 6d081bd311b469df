#include "features/orders/providers/order_card_figures.h"

#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"

#include <cmath>

OrderCardFigures::OrderCardFigures(QObject *parent) : FutureState(parent) { }

void OrderCardFigures::setOrderId(const QString &id)
{
    if (id == m_orderId)
        return;
    m_orderId = id;
    Q_EMIT orderIdChanged();
    m_productName.clear();
    m_itemCount = 0;
    m_profit = 0;
    Q_EMIT figuresChanged();
    load(AppScope::instance().module<OrdersModule>().orderRepository().getOrderItems(id),
         [this](QList<OrderItem> lines) {
             m_productName = lines.isEmpty() ? QString() : lines.first().productName;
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
    return m_itemCount > 0 ? int(std::trunc(m_itemCount)) : 0;
}

int OrderCardFigures::profitSign() const
{
    const qint64 cents = Money::fromDouble(m_profit).cents();
    return cents > 0 ? 1 : (cents < 0 ? -1 : 0);
}

QString OrderCardFigures::profitText() const
{
    return profitSign() == 0 ? QString() : Formatters::amount(m_profit);
}
