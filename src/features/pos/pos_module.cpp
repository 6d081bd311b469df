/*
 * Makes the point of sale's objects on demand and owns them. Each getter creates its object on the
 * first call and returns the same one afterwards; getters call one another, so what an object
 * depends on exists before it does. The creation checks take no lock, so the getters belong on one
 * thread.
 */
#include "features/pos/pos_module.h"

#include "core/providers/app_scope.h"
#include "devices/drawer/cash_drawer.h"
#include "devices/printing/printer_errors.h"
#include "features/orders/orders_module.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/product_units.h"
#include "features/pos/providers/sale_checkout.h"
#include "features/pos/providers/sale_printout.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/settings_module.h"
#include "features/units/units_module.h"

PosModule::PosModule(AppScope &scope, std::shared_ptr<CashDrawer> drawer) :
    m_scope(scope),
    m_cashDrawer(std::move(drawer))
{
}

// The catalogue reads through the repository: it goes first.
PosModule::~PosModule()
{
    // A destructor body runs before the members are destroyed, so this order holds wherever the
    // two members are declared.
    m_catalogue.reset();
}

CartNotifier &PosModule::cart()
{
    if (!m_cart)
        m_cart = std::make_unique<CartNotifier>();
    return *m_cart;
}

SalePrintout &PosModule::salePrintout()
{
    if (!m_salePrintout)
        m_salePrintout = std::make_unique<SalePrintout>(m_scope);
    return *m_salePrintout;
}

CheckoutState &PosModule::checkout()
{
    if (!m_checkout)
        m_checkout = std::make_unique<CheckoutState>(m_scope.appDatabase());
    return *m_checkout;
}

PosRepository &PosModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<PosRepository>(m_scope.appDatabase());
    return *m_repository;
}

PosCatalogue &PosModule::catalogue()
{
    // The call to repository() creates the repository if need be, before the catalogue that refers
    // to it.
    if (!m_catalogue)
        m_catalogue = std::make_unique<PosCatalogue>(m_scope.appDatabase(), repository(), m_scope.locale());
    return *m_catalogue;
}

ProductUnits &PosModule::units()
{
    if (!m_units) {
        UnitsModule &units = m_scope.module<UnitsModule>();
        m_units =
            std::make_unique<ProductUnits>(m_scope.appDatabase(), units.repository(), units.conversionRepository());
    }
    return *m_units;
}

SaleCheckout &PosModule::saleCheckout()
{
    if (!m_saleCheckout) {
        // The lambda below captures this reference instead of the module. It looks the order
        // service up at each call, so the orders module is not asked for while the checkout is
        // being built.
        AppScope &scope = m_scope;
        m_saleCheckout = std::make_unique<SaleCheckout>(SaleCheckout::Services{
            .database = scope.appDatabase(),
            .cart = cart(),
            .checkout = checkout(),
            .locale = scope.locale(),
            .orders = [&scope]() -> OrderService & { return scope.module<OrdersModule>().orderService(); },
            .clock = scope.sharedClock()});
    }
    return *m_saleCheckout;
}

QCoro::Task<> PosModule::openCashDrawer()
{
    // A copy of the setup, so a change of the settings during the opening does not reach the
    // running job.
    const PrinterSetup printer = m_scope.module<SettingsModule>().printerSettings().setup();
    // This copy lives in the coroutine and keeps the drawer alive until the opening ends, even if
    // the module lets go of it.
    const std::shared_ptr<CashDrawer> drawer = m_cashDrawer;
    // Thrown inside a coroutine, the error reaches the caller when the task is awaited, not at the
    // call.
    if (!drawer || !printer.namesAPrinter())
        throw PrinterNotConnectedError();
    auto opening = drawer->open(printer);
    co_await std::move(opening);
}
