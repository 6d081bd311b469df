#pragma once

#include <memory>

class AppScope;
class OrderRepository;
class OrderService;
class RefundRepository;

// The orders feature's objects in the container, each made at first use.
class OrdersModule
{
public:
    explicit OrdersModule(AppScope &scope);
    ~OrdersModule();

    OrderService &orderService();
    OrderRepository &orderRepository();
    RefundRepository &refundRepository();

private:
    AppScope &m_scope;
    std::unique_ptr<OrderService> m_orderService;
    std::unique_ptr<OrderRepository> m_orderRepository;
    std::unique_ptr<RefundRepository> m_refundRepository;
};
