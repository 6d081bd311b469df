#pragma once

#include <memory>

class AppScope;
class CartNotifier;
class CheckoutState;
class PosCatalogue;
class PosRepository;

// The point of sale's objects in the container, each made at first use and kept for the
// run: the cart, the checkout's values and the catalogue's selection live as long as the
// application.
class PosModule
{
public:
    explicit PosModule(AppScope &scope);
    ~PosModule();

    CartNotifier &cart();
    CheckoutState &checkout();
    PosRepository &repository();
    PosCatalogue &catalogue();

private:
    AppScope &m_scope;
    std::unique_ptr<CartNotifier> m_cart;
    std::unique_ptr<CheckoutState> m_checkout;
    std::unique_ptr<PosRepository> m_repository;
    std::unique_ptr<PosCatalogue> m_catalogue;
};
