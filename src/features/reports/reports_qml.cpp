#include "features/reports/reports_qml.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_singleton.h"
#include "features/reports/reports_module.h"

namespace {

ReportsModule &reports()
{
    return AppScope::instance().module<ReportsModule>();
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

AgingReport *AgingReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().aging());
}

DailySalesReport *DailySalesReportQml::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingletonFromScope(reports().dailySales());
}
