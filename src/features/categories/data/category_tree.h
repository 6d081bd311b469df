#pragma once

#include "core/db/tables/categories_table.h"

#include <QList>
#include <QStringList>

// Walks of the category tree over a list of categories. Parent links come from the server
// too and may form a loop; every walk visits a category at most once, so it always ends.
namespace CategoryTree {

// The descendants of `id`, depth first: for each category whose parent is `id`, in list
// order, its id and then its own descendants. `id` itself is never among them.
QStringList descendantIds(const QList<Category> &categories, const QString &id);

// The candidates a category may take as its parent: all but itself and its descendants in
// `tree`, which would close a loop. An empty `editedId` (a new category) leaves out none.
QList<Category> parentChoices(const QList<Category> &tree, const QList<Category> &candidates, const QString &editedId);

} // namespace CategoryTree
