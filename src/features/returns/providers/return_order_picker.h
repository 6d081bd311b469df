#pragma once

#include "core/db/tables/orders_table.h"
#include "core/providers/future_state.h"

#include <QVariantList>

class OrderRepository;

// The order sheet of the create sales return screen: the 50 newest completed orders, read
// again by each reload(), and those whose server id or local id holds the search text as
// typed (case counts). Each row: {"orderId", "title" ("Orders #" and the server id, else
// the local id's first 8 characters), "subtitle" (the amount, " - ", the date)}.
class ReturnOrderPicker : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // How many orders were read, whatever the search.
    Q_PROPERTY(int total READ total NOTIFY rowsChanged)

public:
    static constexpr int shown = 50;

    explicit ReturnOrderPicker(QObject *parent = nullptr);
    // Reads from `orders`.
    ReturnOrderPicker(OrderRepository &orders, QObject *parent);

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    QVariantList rows() const;
    int total() const { return int(m_orders.size()); }

    Q_INVOKABLE void reload();
    // Whether `order` shows under the search `text`.
    static bool matches(const Order &order, const QString &text);

Q_SIGNALS:
    void searchChanged();
    void rowsChanged();
    // A reload has given its orders.
    void loaded();

private:
    void begin() override;

    // The orders given, else the orders module's, known once QML has begun making the picker.
    OrderRepository *m_repository = nullptr;
    QString m_search;
    QList<Order> m_orders;
};
