/*
 * Builds each of the feature's objects when it is first asked for and returns the same one from
 * then on. The references stay valid as long as the module lives, since no object is replaced.
 */
#include "features/returns/returns_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/providers/return_filters.h"
#include "features/returns/providers/return_items_list.h"

ReturnsModule::ReturnsModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
ReturnsModule::~ReturnsModule() = default;

ReturnRepository &ReturnsModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<ReturnRepository>(m_scope.appDatabase(),
                                                          m_scope.documents().writer(returnkinds::sales().kindName),
                                                          m_scope.documents().writer(returnkinds::purchase().kindName));
    return *m_repository;
}

ReturnFilters &ReturnsModule::filters()
{
    if (!m_filters)
        m_filters = std::make_unique<ReturnFilters>();
    return *m_filters;
}

ReturnItemsList &ReturnsModule::handedLines()
{
    // Made without a QObject parent, which leaves the unique_ptr as its only owner.
    if (!m_handedLines)
        m_handedLines = std::make_unique<ReturnItemsList>();
    return *m_handedLines;
}
