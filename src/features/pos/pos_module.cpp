#include "features/pos/pos_module.h"

#include "core/providers/app_scope.h"
#include "features/pos/providers/cart_notifier.h"

PosModule::PosModule(AppScope &scope) : m_scope(scope) { }

PosModule::~PosModule() = default;

CartNotifier &PosModule::cart()
{
    if (!m_cart)
        m_cart = std::make_unique<CartNotifier>();
    return *m_cart;
}
