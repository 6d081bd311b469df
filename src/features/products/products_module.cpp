#include "features/products/products_module.h"

#include "core/providers/app_scope.h"
#include "features/products/data/product_repository.h"
#include "features/products/providers/product_list_state.h"

ProductsModule::ProductsModule(AppScope &scope) : m_scope(scope) { }

ProductsModule::~ProductsModule() = default;

ProductRepository &ProductsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<ProductRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

ProductListState &ProductsModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<ProductListState>(m_scope.appDatabase(), repository());
    return *m_listState;
}
