#include "features/stock_take/stock_take_module.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "features/stock_take/data/opening_inventory_repository.h"

StockTakeModule::StockTakeModule(AppScope &scope) : m_scope(scope) { }

StockTakeModule::~StockTakeModule() = default;

OpeningInventoryRepository &StockTakeModule::openingInventoryRepository()
{
    if (!m_openingInventoryRepository)
        m_openingInventoryRepository = std::make_unique<OpeningInventoryRepository>(
            m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_openingInventoryRepository;
}

WatchedListModel *StockTakeModule::makeOpeningInventoryProducts(QObject *owner)
{
    return new WatchedListModel(m_scope.appDatabase(), openingInventoryRepository().selectProductsForInventory(),
                                owner);
}
