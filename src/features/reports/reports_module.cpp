/*
 * Hands out the five reports made from the app database and the shared clock: each accessor passes
 * its own pointer to one template, which makes the report if the pointer is still empty.
 */
#include "features/reports/reports_module.h"

#include "core/providers/app_scope.h"
#include "features/reports/providers/aging_report_state.h"
#include "features/reports/providers/daily_sales_state.h"
#include "features/reports/providers/ledger_report_states.h"

ReportsModule::ReportsModule(AppScope &scope) : m_scope(scope) { }

// Defaulted here, where the included headers complete the report types, because unique_ptr cannot
// delete a type that is only declared.
ReportsModule::~ReportsModule() = default;

template <typename Report> Report &ReportsModule::made(std::unique_ptr<Report> &report)
{
    if (!report)
        report = std::make_unique<Report>(m_scope.appDatabase(), m_scope.sharedClock());
    return *report;
}

TrialBalanceReport &ReportsModule::trialBalance()
{
    return made(m_trialBalance);
}

ProfitLossReport &ReportsModule::profitLoss()
{
    return made(m_profitLoss);
}

BalanceSheetReport &ReportsModule::balanceSheet()
{
    return made(m_balanceSheet);
}

AgingReport &ReportsModule::aging()
{
    return made(m_aging);
}

DailySalesReport &ReportsModule::dailySales()
{
    return made(m_dailySales);
}
