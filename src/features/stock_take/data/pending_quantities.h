#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The new quantities typed on the opening inventory, by product, in the order they were
// first typed: a changed quantity keeps its place, one removed and typed again goes last.
class PendingQuantities
{
public:
    using Entry = QPair<QString, double>; // local product id, new quantity

    // Records `quantity` for the product, or drops its entry when it equals the stored one.
    void set(const QString &productId, double quantity, double storedQuantity);
    void clear() { m_entries.clear(); }

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString &productId) const { return indexOf(productId) >= 0; }
    // Only valid when contains(productId).
    double quantity(const QString &productId) const { return m_entries.at(indexOf(productId)).second; }
    const QList<Entry> &entries() const { return m_entries; }

private:
    qsizetype indexOf(const QString &productId) const;

    QList<Entry> m_entries;
};
