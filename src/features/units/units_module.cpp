/*
 * Builds the units feature's objects on demand and owns them. Each getter makes its object at the
 * first call and returns the same one afterwards, asking the other getters for what it needs:
 * lists() calls list(), which calls repository(). The references handed out last as long as the
 * module.
 */
#include "features/units/units_module.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "core/providers/searched_list_of.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"
#include "features/units/providers/unit_lists.h"

UnitsModule::UnitsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the header only forward declares the types that the unique pointers must
// delete. Members go in reverse order, so m_lists goes before the two lists it refers to.
UnitsModule::~UnitsModule() = default;

UnitRepository &UnitsModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<UnitRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

UnitConversionRepository &UnitsModule::conversionRepository()
{
    if (!m_conversionRepository)
        m_conversionRepository =
            std::make_unique<UnitConversionRepository>(m_scope.appDatabase(), m_scope.syncQueueDao());
    return *m_conversionRepository;
}

SearchedList &UnitsModule::list()
{
    if (!m_list)
        m_list = makeSearchedList(m_scope.appDatabase(), repository());
    return *m_list;
}

QAbstractItemModel *UnitsModule::conversions()
{
    if (!m_conversions)
        m_conversions = std::make_unique<WatchedListModel>(m_scope.appDatabase(), conversionRepository().selectAll());
    return m_conversions.get();
}

UnitLists &UnitsModule::lists()
{
    if (!m_lists) {
        // Called for its effect: it fills m_conversions, which the next line dereferences.
        conversions();
        m_lists = std::make_unique<UnitLists>(list(), *m_conversions);
    }
    return *m_lists;
}
