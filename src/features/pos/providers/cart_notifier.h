#pragma once

#include "features/pos/data/cart.h"

#include <QObject>

// The one sales cart of the run (cartProvider): in memory only, never stored or synced,
// kept while the screens come and go. Every operation replaces the state and tells the
// watchers; the totals are the state's (CartState), in whole cents.
class CartNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int lineCount READ lineCount NOTIFY stateChanged)
    Q_PROPERTY(double itemCount READ itemCount NOTIFY stateChanged)
    Q_PROPERTY(double subtotal READ subtotal NOTIFY stateChanged)
    Q_PROPERTY(double totalTax READ totalTax NOTIFY stateChanged)
    Q_PROPERTY(double totalDiscount READ totalDiscount NOTIFY stateChanged)
    Q_PROPERTY(double grandTotal READ grandTotal NOTIFY stateChanged)

public:
    explicit CartNotifier(QObject *parent = nullptr);

    const CartState &state() const { return m_state; }

    int lineCount() const { return int(m_state.items.size()); }
    double itemCount() const { return m_state.itemCount(); }
    double subtotal() const { return m_state.subtotal().toDouble(); }
    double totalTax() const { return m_state.totalTax().toDouble(); }
    double totalDiscount() const { return m_state.totalDiscount().toDouble(); }
    double grandTotal() const { return m_state.grandTotal().toDouble(); }

    CartAddResult addProduct(const Product &product);
    CartAddResult addWeighed(const Product &product, double quantity, std::optional<QString> unitName = std::nullopt,
                             std::optional<QString> unitNameAr = std::nullopt);
    // The operations below take the line's key (CartItem::key).
    Q_INVOKABLE void updateQuantity(const QString &productId, double quantity);
    void updateUnit(const QString &productId, const UnitChoice &unit);
    Q_INVOKABLE void updateItemDiscount(const QString &productId, double discount);
    Q_INVOKABLE void removeItem(const QString &productId);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void stateChanged();

private:
    void replace(CartState state);

    CartState m_state;
};
