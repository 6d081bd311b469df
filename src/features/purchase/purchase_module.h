#pragma once

#include <memory>

class AppScope;
class PurchaseOrderRepository;

// The purchase feature's objects in the container, each made at first use.
class PurchaseModule
{
public:
    explicit PurchaseModule(AppScope &scope);
    ~PurchaseModule();

    PurchaseOrderRepository &purchaseOrders();

private:
    AppScope &m_scope;
    std::unique_ptr<PurchaseOrderRepository> m_purchaseOrders;
};
