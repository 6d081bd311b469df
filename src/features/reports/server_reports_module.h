#pragma once

#include <memory>

class AppScope;
class InventoryReport;
class PurchasedGoodsReport;
class SalesPerformanceReport;
class ServerReportRepository;
class SoldGoodsReport;

// The tenant's server reports: each with its filter and last answer, made at first use and
// kept for the run (nothing of them is stored).
class ServerReportsModule
{
public:
    explicit ServerReportsModule(AppScope &scope);
    ~ServerReportsModule();

    SoldGoodsReport &soldGoods();
    PurchasedGoodsReport &purchasedGoods();
    SalesPerformanceReport &salesPerformance();
    InventoryReport &inventory();

private:
    AppScope &m_scope;
    std::shared_ptr<ServerReportRepository> m_repository;
    std::unique_ptr<SoldGoodsReport> m_soldGoods;
    std::unique_ptr<PurchasedGoodsReport> m_purchasedGoods;
    std::unique_ptr<SalesPerformanceReport> m_salesPerformance;
    std::unique_ptr<InventoryReport> m_inventory;
};
