/*
 * Builds the orders feature's services, repositories and screen states when they are first asked
 * for, and returns the same instances from then on. The database, document writers and clock they
 * need come from the container's scope at that first call, not when the module is constructed. The
 * module owns the instances, so a returned reference must not be used once the module is gone.
 */
#include "features/orders/orders_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/order_service.h"
#include "features/orders/data/refund_kind.h"
#include "features/orders/data/refund_repository.h"
#include "features/orders/providers/order_list_state.h"
#include "features/orders/providers/refund_state.h"

OrdersModule::OrdersModule(AppScope &scope) : m_scope(scope) { }

// Defaulted here because the header only forward declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
OrdersModule::~OrdersModule() = default;

OrderService &OrdersModule::orderService()
{
    if (!m_orderService)
        m_orderService = std::make_unique<OrderService>(m_scope.documents().writer(orderkind::name));
    return *m_orderService;
}

OrderRepository &OrdersModule::orderRepository()
{
    if (!m_orderRepository) {
        AppScope &scope = m_scope;
        m_orderRepository = std::make_unique<OrderRepository>(
            OrderRepository::Services{.database = scope.appDatabase(),
                                      .writer = scope.documents().writer(orderkind::name),
                                      .clock = scope.sharedClock()});
    }
    return *m_orderRepository;
}

RefundRepository &OrdersModule::refundRepository()
{
    if (!m_refundRepository) {
        AppScope &scope = m_scope;
        m_refundRepository = std::make_unique<RefundRepository>(RefundRepository::Services{
            .database = scope.appDatabase(), .writer = scope.documents().writer(refundkind::name)});
    }
    return *m_refundRepository;
}

OrderListState &OrdersModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<OrderListState>(*this, m_scope);
    return *m_listState;
}

RefundState &OrdersModule::refundState()
{
    if (!m_refundState)
        m_refundState = std::make_unique<RefundState>();
    return *m_refundState;
}
