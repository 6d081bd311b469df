#pragma once

#include "core/db/watched_list_model.h"
#include "core/providers/searched_list.h"

#include <memory>

// The searched list of a repository whose selectAll(search) gives the list for a text.
template <typename Repository>
std::unique_ptr<SearchedList> makeSearchedList(AppDatabase &database, Repository &repository, QObject *parent = nullptr)
{
    return std::make_unique<SearchedList>(
        [&database, &repository](const QString &search, QObject *owner) {
            return new WatchedListModel(database, repository.selectAll(search), owner);
        },
        parent);
}
