#include "features/reports/reports_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/reports/reports_module.h"
#include "features/reports/server_reports_module.h"

namespace {

ReportsModule &reports()
{
    return AppScope::instance().module<ReportsModule>();
}

ServerReportsModule &serverReports()
{
    return AppScope::instance().module<ServerReportsModule>();
}

} // namespace

TrialBalanceReport *TrialBalanceReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().trialBalance());
}

ProfitLossReport *ProfitLossReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().profitLoss());
}

BalanceSheetReport *BalanceSheetReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().balanceSheet());
}

SoldGoodsReport *SoldGoodsReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports().soldGoods());
}

PurchasedGoodsReport *PurchasedGoodsReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports().purchasedGoods());
}

SalesPerformanceReport *SalesPerformanceReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports().salesPerformance());
}

InventoryReport *InventoryReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports().inventory());
}

AgingReport *AgingReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().aging());
}

DailySalesReport *DailySalesReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().dailySales());
}
