#pragma once

#include <memory>

class AgingReport;
class AppScope;
class BalanceSheetReport;
class DailySalesReport;
class ProfitLossReport;
class TrialBalanceReport;

// The reports' filters and figures, each made at first use and kept for the run: a report
// reopened shows its kept figures with its filter.
class ReportsModule
{
public:
    explicit ReportsModule(AppScope &scope);
    ~ReportsModule();

    TrialBalanceReport &trialBalance();
    ProfitLossReport &profitLoss();
    BalanceSheetReport &balanceSheet();
    AgingReport &aging();
    DailySalesReport &dailySales();

private:
    template <typename Report> Report &made(std::unique_ptr<Report> &report);

    AppScope &m_scope;
    std::unique_ptr<TrialBalanceReport> m_trialBalance;
    std::unique_ptr<ProfitLossReport> m_profitLoss;
    std::unique_ptr<BalanceSheetReport> m_balanceSheet;
    std::unique_ptr<AgingReport> m_aging;
    std::unique_ptr<DailySalesReport> m_dailySales;
};
