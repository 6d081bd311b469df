#pragma once

#include "core/utils/app_error.h"
#include "features/receipts/data/receipt_data.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AppDatabase;
class CartNotifier;
class CheckoutState;
class Clock;
class LocaleNotifier;
class OrderService;

// A cash sale whose received amount is below the grand total: refused before anything is
// checked or sent (an empty received amount is the exact amount, never short).
class ReceivedAmountShortError : public AppError
{
public:
    ReceivedAmountShortError();
};

// A sale placed from the checkout: its local order id, its receipt, whether it was paid in
// cash, and the warning of a sale the server took while the stock here was short.
struct CompletedSale
{
    QString orderId = {};
    ReceiptData receipt = {};
    std::optional<AppError> warning = {};
    bool paidInCash = false;
};

// The checkout's Place Order on the shared cart and checkout values, whoever shows them:
// it runs to its end even when the sheet that started it has gone. The busy flag is the
// one guard: set before the first check, cleared on every way out. The lines are checked
// against the stock as it stands (a cash sale received short is refused first), the order is placed, the receipt built
// from the cart and the choices, then the cart is emptied and the choices reset (cash, no coupon, nothing received, the
// default cash customer). A failure leaves the cart and every choice as they were and reaches the caller.
class SaleCheckout
{
public:
    struct Services
    {
        AppDatabase &database;
        CartNotifier &cart;
        CheckoutState &checkout;
        // The screen's: the receipt names in its language.
        const LocaleNotifier &locale;
        std::function<OrderService &()> orders;
        std::shared_ptr<Clock> clock;
    };

    explicit SaleCheckout(Services services);

    // None, doing nothing, while a placement runs.
    QCoro::Task<std::optional<CompletedSale>> place();

private:
    QCoro::Task<CompletedSale> run();

    Services m_services;
};
