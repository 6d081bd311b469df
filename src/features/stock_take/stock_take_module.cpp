/*
 * Builds the feature's repositories and list state on demand and keeps each for the module's
 * lifetime, so callers share one instance. Item lists are the exception: each call makes a new one
 * for its owner.
 */
#include "features/stock_take/stock_take_module.h"

#include "core/db/watched_list_model.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/stock_take/data/opening_inventory_repository.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_list_state.h"

StockTakeModule::StockTakeModule(AppScope &scope) : m_scope(scope) { }

// Defined here, where the types held by unique_ptr are complete; the header only declares them,
// and deleting them needs the full type.
StockTakeModule::~StockTakeModule() = default;

StockTakeRepository &StockTakeModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<StockTakeRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), writer());
    return *m_repository;
}

DocumentWriter &StockTakeModule::writer()
{
    // Looked up by kind name at each call rather than kept here; repository() passes the same
    // writer lookup on to the repository it builds.
    return m_scope.documents().writer(stocktakekind::name);
}

StockTakeListState &StockTakeModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<StockTakeListState>();
    return *m_listState;
}

WatchedListModel *StockTakeModule::makeItemList(const QString &stockTakeId, QObject *owner)
{
    return new WatchedListModel(m_scope.appDatabase(), repository().selectItems(stockTakeId), owner);
}

OpeningInventoryRepository &StockTakeModule::openingInventoryRepository()
{
    if (!m_openingInventoryRepository)
        m_openingInventoryRepository = std::make_unique<OpeningInventoryRepository>(
            m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_openingInventoryRepository;
}
