/*
 * Builds the categories objects at first call and hands out the same ones afterwards, except the
 * parent choices, which are new for each owner. The lists use the repository, which is declared
 * first and so destroyed last.
 */
#include "features/categories/categories_module.h"

#include "core/providers/app_scope.h"
#include "core/providers/searched_list.h"
#include "features/categories/data/category_repository.h"
#include "features/categories/providers/category_lists.h"
#include "features/categories/providers/category_parent_choices.h"

CategoriesModule::CategoriesModule(AppScope &scope) : m_scope(scope) { }

// Defined here, where the types held by the unique_ptr members are complete.
CategoriesModule::~CategoriesModule() = default;

CategoryRepository &CategoriesModule::repository()
{
    if (!m_repository)
        m_repository =
            std::make_unique<CategoryRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.sharedClock());
    return *m_repository;
}

CategoryLists &CategoriesModule::lists()
{
    if (!m_lists)
        m_lists = std::make_unique<CategoryLists>(m_scope.appDatabase(), repository());
    return *m_lists;
}

CategoryParentChoices *CategoriesModule::makeParentChoices(QObject *owner)
{
    return new CategoryParentChoices(m_scope.appDatabase(), repository(), *lists().searched(), owner);
}
