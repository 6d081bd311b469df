#pragma once

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/utils/money.h"
#include "features/pos/data/sale_order.h"

#include <QObject>

#include <memory>

#include <qcoro/qcorotask.h>

class AppDatabase;

// The checkout's values for the sale being placed (selectedPaymentProvider,
// selectedCustomerIdProvider, selectedCustomerNameProvider, couponCodeProvider,
// receivedAmountProvider, isPlacingOrderProvider): kept for the run, so closing the checkout
// keeps every choice. Also the two looked-up values, read at each use (a sync may replace
// their rows): the shop's default cash customer and its main cash account.
class CheckoutState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PosTypes::PaymentMethod paymentMethod READ paymentMethod WRITE setPaymentMethod NOTIFY changed)
    // Empty: no customer chosen.
    Q_PROPERTY(QString selectedCustomerId READ selectedCustomerIdText NOTIFY changed)
    // The chosen contact's name and Arabic name (null for none): the screen shows the one of
    // its language (DisplayName), so a change of language changes the name shown.
    Q_PROPERTY(QString selectedCustomerName READ selectedCustomerNameText NOTIFY changed)
    Q_PROPERTY(QVariant selectedCustomerNameAr READ selectedCustomerNameArValue NOTIFY changed)
    Q_PROPERTY(QString couponCode READ couponCode WRITE setCouponCode NOTIFY changed)
    Q_PROPERTY(bool isPlacingOrder READ isPlacingOrder WRITE setPlacingOrder NOTIFY changed)
    // The shop's default cash customer as last read, "" before or without one: the picker's
    // "Walk-in Customer" stands for it and lists it no second time.
    Q_PROPERTY(QString walkInCustomerId READ walkInCustomerId NOTIFY walkInCustomerChanged)

public:
    explicit CheckoutState(AppDatabase &database, QObject *parent = nullptr);

    PaymentMethod paymentMethod() const { return m_choices.paymentMethod; }
    void setPaymentMethod(PaymentMethod method);
    const std::optional<QString> &selectedCustomerId() const { return m_choices.customerId; }
    const std::optional<QString> &selectedCustomerName() const { return m_customerName; }
    // The chosen customer's name in the language `rightToLeft` tells, none without one.
    std::optional<QString> shownCustomerName(bool rightToLeft) const;
    // Together; none clears the choice. `nameAr` may be a text, null or undefined.
    Q_INVOKABLE void selectCustomer(const QString &id, const QString &name, const QVariant &nameAr = QVariant());
    void selectContact(const Contact &contact);
    Q_INVOKABLE void clearCustomer();
    // The walk-in choice: the default cash customer when the shop has one, else none.
    Q_INVOKABLE void chooseWalkIn();
    const QString &walkInCustomerId() const { return m_walkInCustomer.id; }
    const QString &couponCode() const { return m_choices.couponCode; }
    void setCouponCode(const QString &code);
    // The cash handed over; none means the exact amount.
    const std::optional<double> &receivedAmount() const { return m_receivedAmount; }
    void setReceivedAmount(std::optional<double> amount);
    bool isPlacingOrder() const { return m_placing; }
    void setPlacingOrder(bool placing);

    const CheckoutChoices &choices() const { return m_choices; }
    // The change of a cash payment against `amountDue`, in cents; 0 when short or exact.
    Money changeDue(double amountDue) const;
    // A cash payment whose received amount is below `amountDue` (in cents): the sale is refused.
    bool isReceivedShort(double amountDue) const;

    // Read anew at each call; several accounts with the role give none.
    QCoro::Task<std::optional<Contact>> defaultCashCustomer();
    QCoro::Task<std::optional<Account>> mainCashAccount();

    // After a sale: cash, no coupon, nothing received, and the default cash customer (or
    // none when the shop has none).
    QCoro::Task<> resetAfterSale();

Q_SIGNALS:
    void changed();
    void walkInCustomerChanged();

private:
    QString selectedCustomerIdText() const { return m_choices.customerId.value_or(QString()); }
    QString selectedCustomerNameText() const { return m_customerName.value_or(QString()); }
    QVariant selectedCustomerNameArValue() const { return m_customerNameAr; }

    AppDatabase &m_database;
    CheckoutChoices m_choices;
    std::optional<QString> m_customerName;
    // A text, or invalid for none (as QML hands it over).
    QVariant m_customerNameAr;
    std::optional<double> m_receivedAmount;
    Contact m_walkInCustomer;
    bool m_placing = false;
};
