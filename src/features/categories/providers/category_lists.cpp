/*
 * Makes the category models once and hands out the same ones afterwards. The searched list is
 * built with the object, the roots and each parent's children when first asked for.
 */
#include "features/categories/providers/category_lists.h"

#include "core/db/watched_list_model.h"
#include "core/providers/searched_list_of.h"
#include "features/categories/data/category_repository.h"

CategoryLists::CategoryLists(AppDatabase &database, CategoryRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository),
    m_searched(makeSearchedList(database, repository, this).release())
{
}

CategoryLists::~CategoryLists() = default;

QAbstractItemModel *CategoryLists::roots()
{
    if (!m_roots)
        m_roots = new WatchedListModel(m_database, m_repository.selectRoots(), this);
    return m_roots;
}

QAbstractItemModel *CategoryLists::children(const QString &parentId)
{
    // A reference into the hash: an unknown parent gets a null entry, which the assignment below
    // fills in place.
    WatchedListModel *&model = m_children[parentId];
    if (!model)
        model = new WatchedListModel(m_database, m_repository.selectChildren(parentId), this);
    return model;
}
