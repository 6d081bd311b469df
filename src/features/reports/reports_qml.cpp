/*
 * Answers QML's requests for the report singletons with objects the application scope already
 * owns. Each create function takes the engine it is given, finds that engine's scope, asks one of
 * the two report modules for its report and passes it through qmlSingletonFromScope. The module
 * makes the report on the first request, so nothing is constructed here.
 */
#include "features/reports/reports_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/reports/reports_module.h"
#include "features/reports/server_reports_module.h"

namespace {

ReportsModule &reports(QJSEngine *engine)
{
    return qmlscope::of(engine).module<ReportsModule>();
}

ServerReportsModule &serverReports(QJSEngine *engine)
{
    return qmlscope::of(engine).module<ServerReportsModule>();
}

} // namespace

// QQmlEngine derives from QJSEngine, so the first argument is enough for the helper and the second
// stays unnamed; the other create functions do the same.
TrialBalanceReport *TrialBalanceReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(reports(engine).trialBalance());
}

ProfitLossReport *ProfitLossReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(reports(engine).profitLoss());
}

BalanceSheetReport *BalanceSheetReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(reports(engine).balanceSheet());
}

SoldGoodsReport *SoldGoodsReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports(engine).soldGoods());
}

PurchasedGoodsReport *PurchasedGoodsReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports(engine).purchasedGoods());
}

SalesPerformanceReport *SalesPerformanceReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports(engine).salesPerformance());
}

InventoryReport *InventoryReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(serverReports(engine).inventory());
}

AgingReport *AgingReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(reports(engine).aging());
}

DailySalesReport *DailySalesReportQml::create(QQmlEngine *engine, QJSEngine *)
{
    return qmlSingletonFromScope(reports(engine).dailySales());
}
