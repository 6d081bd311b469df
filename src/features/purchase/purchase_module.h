#pragma once

#include <memory>

class AppScope;
class PurchaseOrderListState;
class PurchaseOrderRepository;

// The purchase feature's objects in the container, each made at first use.
class PurchaseModule
{
public:
    explicit PurchaseModule(AppScope &scope);
    ~PurchaseModule();

    PurchaseOrderRepository &purchaseOrders();
    // The order list's search and status, kept for the run.
    PurchaseOrderListState &listState();

private:
    AppScope &m_scope;
    std::unique_ptr<PurchaseOrderRepository> m_purchaseOrders;
    std::unique_ptr<PurchaseOrderListState> m_listState;
};
