#include "features/pos/pos_module.h"

#include "core/providers/app_scope.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "features/pos/providers/pos_catalogue.h"

PosModule::PosModule(AppScope &scope) : m_scope(scope) { }

// The catalogue reads through the repository: it goes first.
PosModule::~PosModule()
{
    m_catalogue.reset();
}

CartNotifier &PosModule::cart()
{
    if (!m_cart)
        m_cart = std::make_unique<CartNotifier>();
    return *m_cart;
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
    if (!m_catalogue)
        m_catalogue = std::make_unique<PosCatalogue>(m_scope.appDatabase(), repository());
    return *m_catalogue;
}
