/*
 * Keeps the lines of a return being entered and gives them to the screen as ready texts.
 * Additions, removals and clearing all go through setItems(), so each sends itemsChanged() once,
 * after the list is complete. take() moves the lines out to another owner and leaves this list
 * empty.
 */
#include "features/returns/providers/return_items_list.h"

#include "core/utils/formatters.h"
#include "core/utils/line_texts.h"

#include <QVariantMap>

ReturnItemsList::ReturnItemsList(QObject *parent) : QObject(parent) { }

QString ReturnItemsList::totalText() const
{
    return Formatters::amount(totalAmount());
}

// Builds the texts afresh on each call. Missing unit and Arabic names become empty strings, so
// each map has the same keys. A line of 3 at 2.5 with tax 0.5 has the total 8.
QVariantList ReturnItemsList::lines() const
{
    QVariantList shown;
    for (const ReturnItemInput &item : m_items)
        shown.append(QVariantMap{{QStringLiteral("productName"), item.productName},
                                 {QStringLiteral("productNameAr"), item.productNameAr.value_or(QString())},
                                 {QStringLiteral("unitName"), item.unitName.value_or(QString())},
                                 {QStringLiteral("unitNameAr"), item.unitNameAr.value_or(QString())},
                                 {QStringLiteral("quantityText"), linetext::quantity(item.quantity)},
                                 {QStringLiteral("unitPriceText"), Formatters::unitPrice(item.unitPrice)},
                                 {QStringLiteral("totalText"), Formatters::amount(item.total())}});
    return shown;
}

void ReturnItemsList::addItem(const ReturnItemInput &item)
{
    QList<ReturnItemInput> next = m_items;
    next.append(item);
    setItems(std::move(next));
}

// Tax is the amount for the whole line, not per unit. Discount keeps its default 0 and the Arabic
// names stay unset.
void ReturnItemsList::add(const QString &productId, const QString &productName, const ReturnItemUnit &unit,
                          double quantity, double unitPrice, double tax, double purchasePrice)
{
    addItem({.productId = productId,
             .productName = productName,
             .quantity = quantity,
             .unitPrice = unitPrice,
             .purchasePrice = purchasePrice,
             .tax = tax,
             .unitName = unit.name,
             .conversionFactor = unit.factor});
}

void ReturnItemsList::removeItem(int index)
{
    // An index outside the list, such as -1 or the count itself, changes nothing and sends no
    // signal.
    if (index < 0 || index >= m_items.size())
        return;
    QList<ReturnItemInput> next = m_items;
    next.removeAt(index);
    setItems(std::move(next));
}

void ReturnItemsList::clear()
{
    setItems({});
}

// Replaces the whole list and signals even when the new lines equal the old ones.
void ReturnItemsList::setItems(QList<ReturnItemInput> items)
{
    m_items = std::move(items);
    Q_EMIT itemsChanged();
}

QList<ReturnItemInput> ReturnItemsList::take()
{
    QList<ReturnItemInput> taken = std::move(m_items);
    // A moved-from list has no promised content; clearing makes it surely empty before listeners
    // read it.
    m_items.clear();
    Q_EMIT itemsChanged();
    return taken;
}
