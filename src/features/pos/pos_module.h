#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

class AppScope;
class CartNotifier;
class CashDrawer;
class CheckoutState;
class PosCatalogue;
class PosRepository;
class ProductUnits;
class SaleCheckout;
class SalePrintout;

// The point of sale's objects in the container, each made at first use and kept for the
// run: the cart, the checkout's values and the catalogue's selection live as long as the
// application.
class PosModule
{
public:
    // The cash drawer may be null (none).
    explicit PosModule(AppScope &scope, std::shared_ptr<CashDrawer> drawer = nullptr);
    ~PosModule();

    CartNotifier &cart();
    CheckoutState &checkout();
    PosRepository &repository();
    PosCatalogue &catalogue();
    // The units each product in the cart can be sold in, computed once per product.
    ProductUnits &units();
    // Place Order of the checkout, on the cart and the checkout's values.
    SaleCheckout &saleCheckout();
    // What the drawer and the receipt printer did after a sale, and its Print Again.
    SalePrintout &salePrintout();

    // Opens it on the receipt printer of the settings; fails with PrinterNotConnectedError
    // when no drawer or printer is set, else as the printer's jobs fail.
    QCoro::Task<> openCashDrawer();

private:
    AppScope &m_scope;
    std::unique_ptr<CartNotifier> m_cart;
    std::unique_ptr<CheckoutState> m_checkout;
    std::unique_ptr<SalePrintout> m_salePrintout;
    std::unique_ptr<PosRepository> m_repository;
    std::unique_ptr<PosCatalogue> m_catalogue;
    std::unique_ptr<ProductUnits> m_units;
    std::unique_ptr<SaleCheckout> m_saleCheckout;
    std::shared_ptr<CashDrawer> m_cashDrawer;
};
