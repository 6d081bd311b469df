#pragma once

#include "features/purchase/data/purchase_order_repository.h"

#include <QObject>

// The lines of the purchase order form while it is shown, with their running total. Each
// change replaces the list, so every watcher sees it.
class PoItemsList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(double totalAmount READ totalAmount NOTIFY itemsChanged)

public:
    explicit PoItemsList(QObject *parent = nullptr);

    const QList<PurchaseOrderItemInput> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    double totalAmount() const { return PurchaseOrderRepository::totalOf(m_items); }

    void addItem(const PurchaseOrderItemInput &item);
    // `index` is one of the shown lines; any other is ignored.
    Q_INVOKABLE void removeItem(int index);
    // An existing order's lines, loaded for editing.
    void setItems(QList<PurchaseOrderItemInput> items);

Q_SIGNALS:
    void itemsChanged();

private:
    QList<PurchaseOrderItemInput> m_items;
};
