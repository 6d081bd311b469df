#pragma once

#include "core/providers/qml_scope.h"
#include "features/pos/providers/sale_checkout.h"
#include "shared/widgets/text_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class AppScope;
class CartNotifier;
class CheckoutState;

// The checkout sheet's state: its coupon and received-amount fields (empty at each
// opening, while the other choices stay in Checkout; the received amount and the change
// start afresh), the change of a cash payment in cents, and Place Order, which runs on the shared values to its end
// even when the sheet goes (SaleCheckout). A cash sale opens the cash drawer (unless the settings say not to) even
// then; the announcement and the automatic print happen only while the sheet is shown. What the drawer and the printer
// did is told by SalePrintout, which outlives the sheet; neither holds up the counter.
class CheckoutController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *couponField READ couponField CONSTANT)
    Q_PROPERTY(TextController *receivedField READ receivedField CONSTANT)
    // The received amount less the grand total, 0 when short; counted in whole cents.
    Q_PROPERTY(double changeDue READ changeDue NOTIFY valuesChanged)
    // Paid in cash: the sheet asks for the received amount and shows the change.
    Q_PROPERTY(bool isCash READ isCash NOTIFY valuesChanged)
    // A line takes a discount off: the summary shows its Discount row.
    Q_PROPERTY(bool hasDiscount READ hasDiscount NOTIFY valuesChanged)
    // Why the received amount cannot be taken, under its field: not a number, below 0,
    // absurd, or (once Place Order was pressed) less than the total; "" when fine. An empty
    // field is the exact amount.
    Q_PROPERTY(QString receivedError READ receivedError NOTIFY receivedErrorChanged)
    // The main cash account's code for the cash card; "" while unknown or when there is none.
    Q_PROPERTY(QString cashAccountCode READ cashAccountCode NOTIFY cashAccountCodeChanged)
    // Whether the sheet is on screen: set by the sheet as it opens and closes.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    explicit CheckoutController(QObject *parent = nullptr);
    CheckoutController(AppScope &scope, QObject *parent = nullptr);

    TextController *couponField() { return &m_couponField; }
    TextController *receivedField() { return &m_receivedField; }
    double changeDue() const;
    bool isCash() const;
    bool hasDiscount() const;
    const QString &receivedError() const { return m_receivedError; }
    const QString &cashAccountCode() const { return m_cashAccountCode; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // Apply: the coupon field's text without surrounding blanks becomes the coupon code;
    // blank text changes nothing. The device does not check the code.
    Q_INVOKABLE void applyCoupon();
    // Does nothing while a placement runs, or while the received amount is refused.
    Q_INVOKABLE void placeOrder();
    QCoro::Task<> placeOrderTask();

Q_SIGNALS:
    void valuesChanged();
    void shownChanged();
    void cashAccountCodeChanged();
    void receivedErrorChanged();
    // The sale is stored: the sheet closes and announces `message` ("Order #" and the
    // order's first eight characters) where the user lands; with `warning`, the message
    // also names what the sale left to check.
    void placed(const QString &message, bool warning);
    // In the active language, for "Error: " + it; the sheet stays open.
    void failed(const QString &message);

private:
    // Opening: the fields empty, nothing received, and the default cash customer when none
    // is chosen.
    QCoro::Task<> opened();
    void receivedTyped();
    void setReceivedError(const QString &error);

    void begin() override;

    CartNotifier *m_cart = nullptr;
    CheckoutState *m_checkout = nullptr;
    TextController m_couponField;
    TextController m_receivedField;
    bool m_shown = false;
    bool m_clearing = false;
    QString m_cashAccountCode;
    QString m_receivedError;
};
