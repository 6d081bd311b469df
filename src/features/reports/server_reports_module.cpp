/*
 * Makes the four server reports on demand and keeps them as members. All four share one
 * repository, made with the module, and the two goods reports also get the database and the router
 * they need to open products and documents.
 */
#include "features/reports/server_reports_module.h"

#include "core/providers/app_scope.h"
#include "features/reports/data/server_reports.h"
#include "features/reports/providers/server_report_states.h"

// The repository gets a function instead of a client, so it decides when tenantHttp() is asked.
// The function holds the scope's address, so the scope must outlive the repository.
ServerReportsModule::ServerReportsModule(AppScope &scope) :
    m_scope(scope),
    m_repository(std::make_shared<ServerReportRepository>([scope = &scope] { return scope->tenantHttp(); }))
{
}

ServerReportsModule::~ServerReportsModule() = default;

SoldGoodsReport &ServerReportsModule::soldGoods()
{
    if (!m_soldGoods)
        m_soldGoods = std::make_unique<SoldGoodsReport>(m_repository, m_scope.sharedClock(), m_scope.appDatabase(),
                                                        m_scope.router());
    return *m_soldGoods;
}

PurchasedGoodsReport &ServerReportsModule::purchasedGoods()
{
    if (!m_purchasedGoods)
        m_purchasedGoods = std::make_unique<PurchasedGoodsReport>(m_repository, m_scope.sharedClock(),
                                                                  m_scope.appDatabase(), m_scope.router());
    return *m_purchasedGoods;
}

SalesPerformanceReport &ServerReportsModule::salesPerformance()
{
    if (!m_salesPerformance)
        m_salesPerformance = std::make_unique<SalesPerformanceReport>(m_repository, m_scope.sharedClock());
    return *m_salesPerformance;
}

// Needs no clock, as this report has no range of days.
InventoryReport &ServerReportsModule::inventory()
{
    if (!m_inventory)
        m_inventory = std::make_unique<InventoryReport>(m_repository);
    return *m_inventory;
}
