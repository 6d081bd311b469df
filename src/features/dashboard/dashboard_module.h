#pragma once

#include <memory>

class AppScope;
class DashboardRepository;
class DashboardState;

namespace db {
class QueryWatch;
}

// The dashboard feature's objects in the container, each made at first use and kept for the
// life of the application.
class DashboardModule
{
public:
    explicit DashboardModule(AppScope &scope);
    ~DashboardModule();

    DashboardRepository &repository();
    // The figures and the chart selection the home screen shows.
    DashboardState &state();

private:
    AppScope &m_scope;
    std::unique_ptr<DashboardRepository> m_repository;
    std::unique_ptr<DashboardState> m_state;
    // Tell the state of every stored change of the orders, and of the products and contacts.
    std::unique_ptr<db::QueryWatch> m_orders;
    std::unique_ptr<db::QueryWatch> m_counted;
};
