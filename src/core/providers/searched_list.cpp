#include "core/providers/searched_list.h"

#include "core/db/watched_list_model.h"

SearchedList::SearchedList(MakeList makeList, QObject *parent) : QObject(parent), m_makeList(std::move(makeList)) { }

void SearchedList::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    remake();
}

void SearchedList::remake()
{
    if (!m_list)
        return; // nobody reads the list yet
    // Views may still hold the old model until they rebind.
    m_list->deleteLater();
    m_list = nullptr;
    watchedList();
    Q_EMIT listChanged();
}

WatchedListModel *SearchedList::watchedList()
{
    if (!m_list)
        m_list = m_makeList(m_search, this);
    return m_list;
}

QAbstractItemModel *SearchedList::list()
{
    return watchedList();
}
