/*
 * Edits a copy of the order lines and passes it to setItems, which stores it and emits
 * itemsChanged, the signal that count and totalAmount are bound to.
 */
#include "features/purchase/providers/po_items_list.h"

PoItemsList::PoItemsList(QObject *parent) : QObject(parent) { }

void PoItemsList::addItem(const PurchaseOrderItemInput &item)
{
    QList<PurchaseOrderItemInput> next = m_items;
    next.append(item);
    setItems(std::move(next));
}

void PoItemsList::removeItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    QList<PurchaseOrderItemInput> next = m_items;
    next.removeAt(index);
    setItems(std::move(next));
}

void PoItemsList::setItems(QList<PurchaseOrderItemInput> items)
{
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}
