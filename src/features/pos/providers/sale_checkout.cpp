/*
 * Carries a sale from the cart to a placed order and its receipt. place() guards against a second
 * run and wraps run(), which copies the cart, refuses a short payment, checks the stock, places
 * the order, builds the receipt and only then empties the cart and resets the choices. That order
 * is the contract: an error before the order is placed leaves the cart and choices untouched, and
 * one after it must not look like a failed sale.
 */
#include "features/pos/providers/sale_checkout.h"

#include "core/db/database.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "features/orders/data/order_service.h"
#include "features/pos/data/cart_stock_check.h"
#include "features/pos/data/sale_order.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/receipts/data/receipt_builder.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSaleCheckout, "ledrova.pos.checkout")

namespace {

// The receipt names the lines, their units and the customer in the screen's language.
SaleReceiptInput receiptInputOf(const CartState &cart, const CheckoutState &checkout, bool rightToLeft)
{
    // With nothing entered as received, the grand total stands in: a total of 100 gives a received
    // amount of 100.
    SaleReceiptInput input{.lines = {},
                           .subtotal = cart.subtotal().toDouble(),
                           .tax = cart.totalTax().toDouble(),
                           .discount = cart.totalDiscount().toDouble(),
                           .grandTotal = cart.grandTotal().toDouble(),
                           .paymentMethod = wireForm(checkout.paymentMethod()),
                           .receivedAmount = checkout.receivedAmount().value_or(cart.grandTotal().toDouble()),
                           .customerName = checkout.shownCustomerName(rightToLeft),
                           .couponCode = checkout.couponCode()};
    for (const CartItem &line : cart.items)
        input.lines.append({DisplayName::of(line.name, line.nameAr, rightToLeft), line.quantity, line.price,
                            receipts::lineAmount(line.price, line.quantity),
                            line.unitName ? std::optional(DisplayName::of(*line.unitName, line.unitNameAr, rightToLeft))
                                          : std::nullopt});
    return input;
}

} // namespace

ReceivedAmountShortError::ReceivedAmountShortError() :
    AppError(QStringLiteral("Received amount is less than the total"), QStringLiteral("المبلغ المدفوع أقل من الإجمالي"))
{
}

SaleCheckout::SaleCheckout(Services services) : m_services(std::move(services)) { }

QCoro::Task<std::optional<CompletedSale>> SaleCheckout::place()
{
    CheckoutState &checkout = m_services.checkout;
    // No wait lies between this test and setting the flag, so a second call cannot slip in and
    // place the same cart twice.
    if (checkout.isPlacingOrder())
        co_return std::nullopt;
    checkout.setPlacingOrder(true);
    try {
        auto running = run();
        CompletedSale sale = co_await std::move(running);
        checkout.setPlacingOrder(false);
        co_return sale;
    } catch (...) {
        // The exception goes on to the caller, but the flag must fall first, or every later
        // placement would return none.
        checkout.setPlacingOrder(false);
        throw;
    }
}

QCoro::Task<CompletedSale> SaleCheckout::run()
{
    // A copy, so that the stock check, the order and the receipt all describe the same lines even
    // if the shared cart changes during the waits below.
    const CartState cart = m_services.cart.state();
    CheckoutState &checkout = m_services.checkout;
    if (checkout.isReceivedShort(cart.grandTotal().toDouble()))
        throw ReceivedAmountShortError();
    // Built before the first wait, so the receipt keeps the choices and language in force when the
    // sale was started.
    const SaleReceiptInput receiptInput = receiptInputOf(cart, checkout, m_services.locale.isRtl());
    NewOrder order = newOrderOf(cart, checkout.choices());
    // Other payment methods leave the order's received amount as newOrderOf() made it, though the
    // receipt input has one for every method.
    if (receipts::isCash(receiptInput.paymentMethod))
        order.receivedAmount = receiptInput.receivedAmount;

    // The lambda holds its own copy of the cart and so does not depend on this function's
    // variables.
    auto checking = m_services.database.run([cart](db::Connection &connection) { checkCartStock(connection, cart); });
    // An error from the check leaves the function here, before anything is placed.
    co_await std::move(checking);
    auto placing = m_services.orders().placeOrder(order);
    const PlacedOrder placed = co_await std::move(placing);
    qCDebug(lcSaleCheckout) << "SaleCheckout: placed, synced" << placed.synced;

    // Completed before the reset below: that puts the payment method back to cash, so reading it
    // afterwards would mark a card sale as paid in cash.
    CompletedSale sale{.orderId = placed.orderId,
                       .receipt = ReceiptBuilder::fromSale(receiptInput, placed.orderId, m_services.clock->now()),
                       .warning = placed.warning,
                       .paidInCash = checkout.paymentMethod() == PaymentMethod::Cash};
    m_services.cart.clear();
    // The order exists by now, so an error from the reset is caught here; passed on, it would make
    // the caller take a placed sale for a failed one.
    try {
        auto resetting = checkout.resetAfterSale();
        co_await std::move(resetting);
    } catch (const std::exception &error) {
        // The default cash customer could not be read: the sale goes on with none.
        qCWarning(lcSaleCheckout) << "SaleCheckout: no default cash customer after the sale:" << error.what();
        checkout.clearCustomer();
    }
    co_return sale;
}
