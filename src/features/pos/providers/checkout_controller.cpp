/*
 * Joins the sheet's two text fields to the shared CartNotifier and CheckoutState, and starts the
 * coroutines that fill in defaults and place the sale. Typed amounts are checked here and passed
 * on to CheckoutState; the change and the payment method are read back from there, so the
 * controller keeps no copy of them. Each coroutine can outlive the sheet, so after a wait it tests
 * a QPointer before touching the controller.
 */
#include "features/pos/providers/checkout_controller.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/orders/data/order_number.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/sale_checkout.h"
#include "features/pos/providers/sale_printout.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCheckoutController, "ledrova.pos.checkoutsheet")

CheckoutController::CheckoutController(QObject *parent) : QmlScoped(parent) { }

CheckoutController::CheckoutController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

void CheckoutController::begin()
{
    connect(&m_receivedField, &TextController::textChanged, this, &CheckoutController::receivedTyped);
    m_cart = &scope().module<PosModule>().cart();
    m_checkout = &scope().module<PosModule>().checkout();
    // The change due depends on the cart's total as well as on the received amount, so a signal
    // from either object refreshes the sheet's values.
    connect(m_cart, &CartNotifier::stateChanged, this, &CheckoutController::valuesChanged);
    connect(m_checkout, &CheckoutState::changed, this, &CheckoutController::valuesChanged);
    // Another method hides the field: its refusal goes with it.
    connect(m_checkout, &CheckoutState::changed, this, [this] {
        if (!isCash())
            setReceivedError({});
    });
}

void CheckoutController::receivedTyped()
{
    if (m_clearing)
        return;
    const QString text = m_receivedField.text();
    // Set before the amount is passed on, because the next line decides by m_receivedError. With
    // "abc" the refusal is stored and the received amount becomes none, so the change shows 0
    // instead of one from the last good number. Typing again also removes a refusal left by Place
    // Order.
    setReceivedError(NumberCheck::amountError(text));
    m_checkout->setReceivedAmount(m_receivedError.isEmpty() ? parseNumber(text) : std::nullopt);
}

void CheckoutController::setReceivedError(const QString &error)
{
    if (error == m_receivedError)
        return;
    m_receivedError = error;
    Q_EMIT receivedErrorChanged();
}

double CheckoutController::changeDue() const
{
    return m_checkout->changeDue(m_cart->grandTotal()).toDouble();
}

bool CheckoutController::isCash() const
{
    return m_checkout->paymentMethod() == PaymentMethod::Cash;
}

bool CheckoutController::hasDiscount() const
{
    return m_cart->state().totalDiscount().isPositive();
}

void CheckoutController::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    // Stored before opened() starts, since that coroutine tests m_shown after its waits.
    m_shown = shown;
    Q_EMIT shownChanged();
    if (shown)
        opened();
}

void CheckoutController::applyCoupon()
{
    const QString code = m_couponField.text().trimmed();
    if (!code.isEmpty())
        m_checkout->setCouponCode(code);
}

QCoro::Task<> CheckoutController::opened()
{
    // The fields start empty and nothing is received yet (an earlier opening's amount would
    // show a change no one typed); the other choices stay.
    m_clearing = true;
    m_couponField.clear();
    m_receivedField.clear();
    m_clearing = false;
    setReceivedError({});
    m_checkout->setReceivedAmount(std::nullopt);
    const QPointer<CheckoutController> self(this);
    // A failed read is logged and goes no further: the sheet works without the account code, and
    // the customer lookup below still runs.
    try {
        auto reading = m_checkout->mainCashAccount();
        const std::optional<Account> account = co_await std::move(reading);
        if (self && account && account->code != self->m_cashAccountCode) {
            self->m_cashAccountCode = account->code;
            Q_EMIT self->cashAccountCodeChanged();
        }
    } catch (const std::exception &error) {
        qCWarning(lcCheckoutController) << "CheckoutController: no main cash account:" << error.what();
    }
    if (!self)
        co_return;
    // Read even with a customer chosen: the picker's walk-in choice stands for it.
    std::optional<Contact> customer;
    try {
        auto reading = self->m_checkout->defaultCashCustomer();
        customer = co_await std::move(reading);
    } catch (const std::exception &error) {
        qCWarning(lcCheckoutController) << "CheckoutController: no default cash customer:" << error.what();
    }
    // Tested after the wait, because the sheet may have closed or the user may have picked a
    // customer meanwhile; that pick must not be overwritten.
    if (self && self->m_shown && customer && !self->m_checkout->selectedCustomerId())
        self->m_checkout->selectContact(*customer);
}

void CheckoutController::placeOrder()
{
    // A refused amount blocks cash sales alone, as the other payment methods do not use the field.
    if (isCash() && !m_receivedError.isEmpty())
        return;
    placeOrderTask();
}

QCoro::Task<> CheckoutController::placeOrderTask()
{
    const QPointer<CheckoutController> self(this);
    // Taken before the wait: the code after it needs the scope even when the controller is gone,
    // and this->scope() could not be called then.
    AppScope &scope = this->scope();
    try {
        auto placing = scope.module<PosModule>().saleCheckout().place();
        const std::optional<CompletedSale> sale = co_await std::move(placing);
        // No sale and no exception means nothing was placed, so there is nothing to print or
        // announce.
        if (!sale)
            co_return;
        // Read after the wait, so a sheet closed during the placement counts as not shown.
        // afterSale() still runs then, but with automatic printing off.
        const bool shown = self && self->m_shown;
        scope.module<PosModule>().salePrintout().afterSale(
            *sale, shown && scope.module<SettingsModule>().autoPrint().enabled());
        if (!shown)
            co_return;
        const QString announcement = tr("Order #") + orderNumberOf(sale->orderId);
        if (sale->warning)
            Q_EMIT self->placed(announcement + u'\n' + errorMessage(*sale->warning, scope.locale().activeLanguage()),
                                true);
        else
            Q_EMIT self->placed(announcement, false);
    } catch (const ReceivedAmountShortError &error) {
        // Shown under the field instead of through failed(), so the cashier sees which value to
        // correct. It needs no m_shown test because the next opening clears it.
        if (self)
            self->setReceivedError(errorMessage(error, scope.locale().activeLanguage()));
    } catch (const std::exception &error) {
        if (self && self->m_shown)
            Q_EMIT self->failed(errorMessage(error, scope.locale().activeLanguage()));
    }
}
