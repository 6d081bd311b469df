/*
 * Reads one batch of completed orders and filters it in memory. reload() replaces the batch, while
 * a new search only announces the rows again; rows() then rebuilds them from the batch without
 * touching the database. The repository has to be set, by the constructor or by begin(), before
 * reload() is called.
 */
#include "features/returns/providers/return_order_picker.h"

#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/orders_module.h"

ReturnOrderPicker::ReturnOrderPicker(QObject *parent) : FutureState(parent) { }

ReturnOrderPicker::ReturnOrderPicker(OrderRepository &orders, QObject *parent) :
    FutureState(parent),
    m_repository(&orders)
{
}

void ReturnOrderPicker::begin()
{
    m_repository = &scope().module<OrdersModule>().orderRepository();
}

void ReturnOrderPicker::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    Q_EMIT rowsChanged();
}

bool ReturnOrderPicker::matches(const Order &order, const QString &text)
{
    // An empty text matches every order, and letter case is ignored: "ab" finds an id holding
    // "AB".
    return text.isEmpty() || order.id.contains(text, Qt::CaseInsensitive);
}

QVariantList ReturnOrderPicker::rows() const
{
    QVariantList shownRows;
    for (const Order &order : m_orders) {
        if (!matches(order, m_search))
            continue;
        shownRows.append(QVariantMap{
            {QStringLiteral("orderId"), order.id},
            {QStringLiteral("title"), tr("Orders") + QStringLiteral(" #") + orderNumberOf(order.id)},
            {QStringLiteral("subtitle"),
             Formatters::amount(order.orderAmount) + QStringLiteral(" - ") + Formatters::date(order.createdAt)}});
    }
    return shownRows;
}

void ReturnOrderPicker::reload()
{
    // The limit applies before the search, so an order outside this batch is not found by typing
    // its id.
    auto select = m_repository->selectAll({.status = QStringLiteral("completed")});
    load(select.limit(shown).get(), [this](QList<Order> orders) {
        m_orders = std::move(orders);
        // Rows first, so whoever waits for loaded() meets the new batch.
        Q_EMIT rowsChanged();
        Q_EMIT loaded();
    });
}
