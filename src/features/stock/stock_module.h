/*
 * Declares the owner of the stock feature's repository, threshold and states, which callers
 * receive by reference.
 */
#pragma once

#include <memory>

class AppScope;
class LowStockThresholdNotifier;
class StockListState;
class StockRepository;
class StockSummaryState;

// The stock feature's objects in the container, each made at first use.
class StockModule
{
public:
    explicit StockModule(AppScope &scope);
    // Defined in the source file, where the forward-declared types are complete, as unique_ptr
    // needs to delete them.
    ~StockModule();

    StockRepository &repository();
    LowStockThresholdNotifier &threshold();
    StockListState &listState();
    StockSummaryState &summary();

private:
    AppScope &m_scope;
    std::unique_ptr<StockRepository> m_repository;
    std::unique_ptr<LowStockThresholdNotifier> m_threshold;
    std::unique_ptr<StockListState> m_listState;
    std::unique_ptr<StockSummaryState> m_summary;
};
