#pragma once

#include <memory>

class AppScope;
class CartNotifier;

// The point of sale's objects in the container, each made at first use and kept for the
// run: the cart lives as long as the application.
class PosModule
{
public:
    explicit PosModule(AppScope &scope);
    ~PosModule();

    CartNotifier &cart();

private:
    AppScope &m_scope;
    std::unique_ptr<CartNotifier> m_cart;
};
