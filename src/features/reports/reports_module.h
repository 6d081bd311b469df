#pragma once

#include <memory>

class AppScope;
class BalanceSheetReport;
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

private:
    template <typename Report> Report &made(std::unique_ptr<Report> &report);

    AppScope &m_scope;
    std::unique_ptr<TrialBalanceReport> m_trialBalance;
    std::unique_ptr<ProfitLossReport> m_profitLoss;
    std::unique_ptr<BalanceSheetReport> m_balanceSheet;
};
