/*
 * Makes the feature's repository and searched list on first request and then returns the same
 * objects. list() goes through repository(), so asking for the list first makes both.
 */
#include "features/service_items/service_items_module.h"

#include "core/providers/app_scope.h"
#include "core/providers/searched_list_of.h"
#include "features/service_items/data/service_item_repository.h"

ServiceItemsModule::ServiceItemsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
ServiceItemsModule::~ServiceItemsModule() = default;

ServiceItemRepository &ServiceItemsModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<ServiceItemRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                               m_scope.sharedClock());
    return *m_repository;
}

SearchedList &ServiceItemsModule::list()
{
    if (!m_list)
        m_list = makeSearchedList(m_scope.appDatabase(), repository());
    return *m_list;
}
