#include "features/categories/providers/category_lists.h"

#include "core/db/watched_list_model.h"
#include "core/providers/searched_list.h"
#include "features/categories/data/category_repository.h"

CategoryLists::CategoryLists(AppDatabase &database, CategoryRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository),
    m_searched(new SearchedList(
        [&database, &repository](const QString &search, QObject *owner) {
            return new WatchedListModel(database, repository.selectAll(search), owner);
        },
        this))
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
    WatchedListModel *&model = m_children[parentId];
    if (!model)
        model = new WatchedListModel(m_database, m_repository.selectChildren(parentId), this);
    return model;
}
