/*
 * Holds the checkout's choices in memory and signals changed() on each set, even when the value is
 * the same. Amounts are converted to Money before they are compared or subtracted, which keeps the
 * results in whole cents. The default cash customer and the main cash account come from the
 * database through coroutines; the customer last found is kept, so that chooseWalkIn() can answer
 * without waiting.
 */
#include "features/pos/providers/checkout_state.h"

#include "core/db/database.h"
#include "core/l10n/display_name.h"
#include "features/orders/data/sale_parties.h"

#include <QPointer>

CheckoutState::CheckoutState(AppDatabase &database, QObject *parent) : QObject(parent), m_database(database) { }

void CheckoutState::setPaymentMethod(PaymentMethod method)
{
    m_choices.paymentMethod = method;
    Q_EMIT changed();
}

void CheckoutState::selectCustomer(const QString &id, const QString &name, const QVariant &nameAr)
{
    m_choices.customerId = id;
    m_customerName = name;
    // A null from QML can arrive as a valid QVariant holding null; it is turned into an invalid
    // one, so "no Arabic name" has a single form.
    m_customerNameAr = nameAr.isNull() ? QVariant() : nameAr;
    Q_EMIT changed();
}

void CheckoutState::selectContact(const Contact &contact)
{
    selectCustomer(contact.id, contact.name, contact.nameAr ? QVariant(*contact.nameAr) : QVariant());
}

std::optional<QString> CheckoutState::shownCustomerName(bool rightToLeft) const
{
    if (!m_customerName)
        return std::nullopt;
    return DisplayName::of(*m_customerName, m_customerNameAr, rightToLeft);
}

void CheckoutState::clearCustomer()
{
    m_choices.customerId.reset();
    m_customerName.reset();
    m_customerNameAr.clear();
    Q_EMIT changed();
}

void CheckoutState::chooseWalkIn()
{
    // An empty id means no default cash customer has been read so far.
    if (m_walkInCustomer.id.isEmpty())
        clearCustomer();
    else
        selectContact(m_walkInCustomer);
}

void CheckoutState::setCouponCode(const QString &code)
{
    m_choices.couponCode = code;
    Q_EMIT changed();
}

void CheckoutState::setReceivedAmount(std::optional<double> amount)
{
    m_receivedAmount = amount;
    Q_EMIT changed();
}

void CheckoutState::setPlacingOrder(bool placing)
{
    m_placing = placing;
    Q_EMIT changed();
}

Money CheckoutState::changeDue(double amountDue) const
{
    if (!m_receivedAmount)
        return {};
    // With 20.00 received and 12.35 due this gives 7.65.
    return money::changeDue(Money::fromDouble(*m_receivedAmount), Money::fromDouble(amountDue));
}

bool CheckoutState::isReceivedShort(double amountDue) const
{
    // An absent amount is not short, as it stands for the exact sum. With 10.00 due, 9.99 received
    // is short and 10.00 is not.
    return m_choices.paymentMethod == PaymentMethod::Cash && m_receivedAmount
        && Money::fromDouble(*m_receivedAmount) < Money::fromDouble(amountDue);
}

QCoro::Task<std::optional<Contact>> CheckoutState::defaultCashCustomer()
{
    const QPointer<CheckoutState> self(this);
    // Read at each use: a sync may have replaced the rows a kept copy would name.
    auto reading = m_database.run(&saleparties::defaultCashCustomer);
    const std::optional<Contact> found = co_await std::move(reading);
    // Signals on a different id alone, so repeated reads of the same customer do not make the
    // customer list rebuild.
    if (self && found && found->id != self->m_walkInCustomer.id) {
        self->m_walkInCustomer = *found;
        Q_EMIT self->walkInCustomerChanged();
    }
    co_return found;
}

QCoro::Task<std::optional<Account>> CheckoutState::mainCashAccount()
{
    return m_database.run(&saleparties::mainCashAccount);
}

QCoro::Task<> CheckoutState::resetAfterSale()
{
    // Written to the members directly, so that watchers get one signal for the three resets. They
    // happen before the wait: the next sale does not start with the old coupon or cash while the
    // customer is being read.
    m_choices.paymentMethod = PaymentMethod::Cash;
    m_choices.couponCode.clear();
    m_receivedAmount.reset();
    Q_EMIT changed();
    QPointer<CheckoutState> self(this);
    const std::optional<Contact> customer = co_await defaultCashCustomer();
    if (!self)
        co_return;
    if (customer)
        self->selectContact(*customer);
    else
        self->clearCustomer();
}
