#include "features/orders/orders_module.h"

#include "core/providers/app_scope.h"
#include "features/orders/data/order_service.h"

OrdersModule::OrdersModule(AppScope &scope) : m_scope(scope) { }

OrdersModule::~OrdersModule() = default;

OrderService &OrdersModule::orderService()
{
    if (!m_orderService) {
        AppScope &scope = m_scope;
        m_orderService = std::make_unique<OrderService>(OrderService::Services{.database = scope.appDatabase(),
                                                                               .queue = scope.syncQueueDao(),
                                                                               .push = scope.immediatePush(),
                                                                               .clock = scope.sharedClock()});
    }
    return *m_orderService;
}
