#pragma once

#include <memory>

class AppScope;
class OrderService;

// The orders feature's objects in the container, each made at first use.
class OrdersModule
{
public:
    explicit OrdersModule(AppScope &scope);
    ~OrdersModule();

    OrderService &orderService();

private:
    AppScope &m_scope;
    std::unique_ptr<OrderService> m_orderService;
};
