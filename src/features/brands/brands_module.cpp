/*
 * Makes the brand repository and list on first request and keeps them, so all callers share one of
 * each; asking for the list first makes the repository too.
 */
#include "features/brands/brands_module.h"

#include "core/providers/app_scope.h"
#include "core/providers/searched_list_of.h"
#include "features/brands/data/brand_repository.h"

BrandsModule::BrandsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because destroying the unique_ptr members needs the full types, which the header
// only declares.
BrandsModule::~BrandsModule() = default;

BrandRepository &BrandsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<BrandRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

SearchedList &BrandsModule::list()
{
    if (!m_list)
        m_list = makeSearchedList(m_scope.appDatabase(), repository());
    return *m_list;
}
