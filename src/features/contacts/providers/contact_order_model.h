#pragma once

#include "core/db/tables/orders_table.h"

#include <QAbstractListModel>

// A contact's sales orders for QML, newest first, with the short number each row shows.
class ContactOrderModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        // "Order #" and the order's number (orderNumberOf) come together in QML.
        ShortIdRole,
        CreatedAtRole,
        OrderAmountRole,
        OrderStatusRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_orders.size()); }
    void setOrders(QList<Order> orders);

Q_SIGNALS:
    void countChanged();

private:
    QList<Order> m_orders;
    QStringList m_shortIds;
};
