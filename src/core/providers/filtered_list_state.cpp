/*
 * Routes the search text through setFilter(), so setting an equal text emits nothing and leaves
 * the list alone.
 */
#include "core/providers/filtered_list_state.h"

void FilteredListState::setSearch(const QString &search)
{
    setFilter(m_search, search, &FilteredListState::searchChanged);
}
