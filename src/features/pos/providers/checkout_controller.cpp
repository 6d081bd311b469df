#include "features/pos/providers/checkout_controller.h"

#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/number_text.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/sale_checkout.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCheckoutController, "ledrova.pos.checkoutsheet")

CheckoutController::CheckoutController(QObject *parent) : CheckoutController(AppScope::instance(), parent) { }

CheckoutController::CheckoutController(AppScope &scope, QObject *parent) :
    QObject(parent),
    m_scope(scope),
    m_cart(scope.module<PosModule>().cart()),
    m_checkout(scope.module<PosModule>().checkout())
{
    connect(&m_cart, &CartNotifier::stateChanged, this, &CheckoutController::valuesChanged);
    connect(&m_checkout, &CheckoutState::changed, this, &CheckoutController::valuesChanged);
    connect(&m_receivedField, &TextController::textChanged, this, [this] {
        if (!m_clearing)
            m_checkout.setReceivedAmount(parseNumber(m_receivedField.text()).value_or(0.0));
    });
}

double CheckoutController::changeDue() const
{
    return m_checkout.changeDue(m_cart.grandTotal()).toDouble();
}

bool CheckoutController::isCash() const
{
    return m_checkout.paymentMethod() == PaymentMethod::Cash;
}

bool CheckoutController::hasDiscount() const
{
    return m_cart.state().totalDiscount().isPositive();
}

void CheckoutController::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    if (shown)
        opened();
}

void CheckoutController::applyCoupon()
{
    const QString code = m_couponField.text().trimmed();
    if (!code.isEmpty())
        m_checkout.setCouponCode(code);
}

QCoro::Task<> CheckoutController::opened()
{
    // Cleared without touching the received amount: the fields start empty, the choices stay.
    m_clearing = true;
    m_couponField.clear();
    m_receivedField.clear();
    m_clearing = false;
    const QPointer<CheckoutController> self(this);
    try {
        auto reading = m_checkout.mainCashAccount();
        const std::optional<Account> account = co_await std::move(reading);
        if (self && account && account->code != self->m_cashAccountCode) {
            self->m_cashAccountCode = account->code;
            Q_EMIT self->cashAccountCodeChanged();
        }
    } catch (const std::exception &error) {
        qCWarning(lcCheckoutController) << "CheckoutController: no main cash account:" << error.what();
    }
    if (!self || self->m_checkout.selectedCustomerId())
        co_return;
    std::optional<Contact> customer;
    try {
        auto reading = self->m_checkout.defaultCashCustomer();
        customer = co_await std::move(reading);
    } catch (const std::exception &error) {
        qCWarning(lcCheckoutController) << "CheckoutController: no default cash customer:" << error.what();
    }
    if (self && self->m_shown && customer && !self->m_checkout.selectedCustomerId())
        self->m_checkout.selectCustomer(customer->id, customer->name);
}

void CheckoutController::placeOrder()
{
    placeOrderTask();
}

QCoro::Task<> CheckoutController::placeOrderTask()
{
    const QPointer<CheckoutController> self(this);
    try {
        auto placing = m_scope.module<PosModule>().saleCheckout().place();
        const std::optional<CompletedSale> sale = co_await std::move(placing);
        if (!sale || !self || !self->m_shown)
            co_return;
        const QString announcement = tr("Order #") + sale->orderId.left(8);
        if (sale->warning)
            Q_EMIT self->placed(announcement + u'\n' + FormController::activeLanguageText(*sale->warning), true);
        else
            Q_EMIT self->placed(announcement, false);
        if (self && self->m_scope.module<SettingsModule>().autoPrint().enabled())
            self->autoPrint(sale->receipt);
    } catch (const std::exception &error) {
        if (self && self->m_shown)
            Q_EMIT self->failed(FormController::activeLanguageText(error));
    }
}

QCoro::Task<> CheckoutController::autoPrint(ReceiptData receipt)
{
    const QPointer<CheckoutController> self(this);
    try {
        auto printing = m_scope.module<ReceiptsModule>().printAfterSale(std::move(receipt));
        const PrintOutcome outcome = co_await std::move(printing);
        if (self && outcome == PrintOutcome::Printed)
            Q_EMIT self->printReported(tr("Receipt printed successfully"), false);
    } catch (const std::exception &error) {
        qCWarning(lcCheckoutController) << "CheckoutController: the receipt was not printed:" << error.what();
        if (self)
            Q_EMIT self->printReported(
                tr("Print failed") + QStringLiteral(": ") + FormController::activeLanguageText(error), true);
    }
}
