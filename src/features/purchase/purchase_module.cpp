/*
 * Creates the purchase order repository and the order list's state at first use and keeps both
 * until the module is destroyed. Repeated calls return the same object, which is how the list
 * state outlives the screens that show it.
 */
#include "features/purchase/purchase_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/providers/purchase_order_list_state.h"

PurchaseModule::PurchaseModule(AppScope &scope) : m_scope(scope) { }

PurchaseModule::~PurchaseModule() = default;

PurchaseOrderRepository &PurchaseModule::purchaseOrders()
{
    if (!m_purchaseOrders)
        m_purchaseOrders = std::make_unique<PurchaseOrderRepository>(
            m_scope.appDatabase(), m_scope.documents().writer(purchaseorders::kindName), m_scope.syncQueueDao(),
            m_scope.sharedClock());
    return *m_purchaseOrders;
}

PurchaseOrderListState &PurchaseModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<PurchaseOrderListState>();
    return *m_listState;
}
