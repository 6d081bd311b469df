#pragma once

#include "features/returns/data/return_repository.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The unit a line is counted in: its name and how many of the product's own units it holds.
struct ReturnItemUnit
{
    std::optional<QString> name = {};
    double factor = 1;
};

// The lines of a return being entered, in entry order, with their running total. Each
// change replaces the list, so every watcher sees it once; lines of one product are never
// merged and nothing is checked (the repository refuses what it cannot store). An order's
// lines come in through add(), one call per order line.
class ReturnItemsList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(double totalAmount READ totalAmount NOTIFY itemsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY itemsChanged)
    // One map per line: productName, productNameAr ("" when not known; the screen picks the
    // name of its language), unitName, quantityText ("2.0"), unitPriceText and totalText
    // (two decimals).
    Q_PROPERTY(QVariantList lines READ lines NOTIFY itemsChanged)

public:
    explicit ReturnItemsList(QObject *parent = nullptr);

    const QList<ReturnItemInput> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    double totalAmount() const { return ReturnRepository::totalOf(m_items); }
    QString totalText() const;
    QVariantList lines() const;

    void addItem(const ReturnItemInput &item);
    // One line from its parts: the product, the unit the quantity and price are in, the
    // tax amount of the whole line and the product's cost per unit.
    void add(const QString &productId, const QString &productName, const ReturnItemUnit &unit, double quantity,
             double unitPrice, double tax, double purchasePrice = 0);
    // `index` is one of the shown lines; any other is ignored.
    Q_INVOKABLE void removeItem(int index);
    Q_INVOKABLE void clear();
    void setItems(QList<ReturnItemInput> items);
    // The lines, leaving the list empty.
    QList<ReturnItemInput> take();

Q_SIGNALS:
    void itemsChanged();

private:
    QList<ReturnItemInput> m_items;
};
