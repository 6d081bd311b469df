/*
 * Turns each cart action into one step: the current state and the action's values go to a function
 * in the cart namespace, and the state it returns goes to replace(), which stores it and signals
 * the change. No arithmetic on lines happens here.
 */
#include "features/pos/providers/cart_notifier.h"

CartNotifier::CartNotifier(QObject *parent) : QObject(parent) { }

CartAddResult CartNotifier::addProduct(const Product &product)
{
    cart::Added added = cart::addProduct(m_state, product);
    // The new state is moved out first and the result read afterwards. Directly connected watchers
    // have therefore already run when the caller learns the result.
    replace(std::move(added.state));
    return added.result;
}

CartAddResult CartNotifier::addWeighed(const Product &product, double quantity, std::optional<QString> unitName,
                                       std::optional<QString> unitNameAr)
{
    cart::Added added = cart::addWeighed(m_state, product, quantity, std::move(unitName), std::move(unitNameAr));
    replace(std::move(added.state));
    return added.result;
}

void CartNotifier::updateQuantity(const QString &productId, double quantity)
{
    replace(cart::updateQuantity(m_state, productId, quantity));
}

void CartNotifier::updateUnit(const QString &productId, const UnitChoice &unit)
{
    replace(cart::updateUnit(m_state, productId, unit));
}

void CartNotifier::updateItemDiscount(const QString &productId, double discount)
{
    replace(cart::updateItemDiscount(m_state, productId, discount));
}

void CartNotifier::removeItem(const QString &productId)
{
    replace(cart::removeItem(m_state, productId));
}

void CartNotifier::clear()
{
    replace({});
}

// Every operation replaces the state, even by an equal one, and so tells every watcher.
void CartNotifier::replace(CartState state)
{
    // Stored before the signal, so a slot that reads state() or a total gets the new values.
    m_state = std::move(state);
    Q_EMIT stateChanged();
}
