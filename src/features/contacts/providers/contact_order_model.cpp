/*
 * Serves a fixed list of orders to QML by role. setOrders() replaces the whole list and works out
 * the short numbers once, so that data() only looks them up. The two lists run in parallel: row 2
 * of one belongs to row 2 of the other.
 */
#include "features/contacts/providers/contact_order_model.h"

#include "features/orders/data/order_number.h"

int ContactOrderModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_orders.size());
}

QVariant ContactOrderModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid and out-of-range rows, which the at() calls below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Order &order = m_orders.at(index.row());
    switch (role) {
    case IdRole:
        return order.id;
    case ShortIdRole:
        return m_shortIds.at(index.row());
    case CreatedAtRole:
        return order.createdAt;
    case OrderAmountRole:
        return order.orderAmount;
    case OrderStatusRole:
        return order.orderStatus;
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactOrderModel::roleNames() const
{
    return {{IdRole, "orderId"},
            {ShortIdRole, "shortId"},
            {CreatedAtRole, "createdAt"},
            {OrderAmountRole, "orderAmount"},
            {OrderStatusRole, "orderStatus"}};
}

void ContactOrderModel::setOrders(QList<Order> orders)
{
    // Compared before the move, while the old size is still known; replacing 3 orders with 3
    // others resets the rows but leaves countChanged silent.
    const bool countChanges = orders.size() != m_orders.size();
    beginResetModel();
    m_orders = std::move(orders);
    m_shortIds.clear();
    for (const Order &order : m_orders)
        m_shortIds.append(orderNumberOf(order.id));
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
