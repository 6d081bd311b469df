/*
 * Composes the selects for the sales grid and its category list, and walks the category tree in
 * memory. The product lists share byName, so they page in the same order whichever filter is set.
 * The repository holds only a reference to the database, which must outlive it.
 */
#include "features/pos/data/pos_repository.h"

#include "core/db/product_search.h"

#include <QSet>

namespace {

const ProductsTable &products()
{
    return ProductsTable::instance();
}

// Of one name, the product stored first: the name index holds the rowid, so it serves the
// whole order and a page continues from the last row shown.
QList<db::OrderingTerm> byName()
{
    return {products().name.asc(), products().rowid().asc()};
}

// `seen` and `ids` are shared by the whole recursion. Each level scans the full list again, so the
// cost grows with the categories found times the categories given.
void collectInto(const QString &parentId, const QList<Category> &categories, QSet<QString> &seen, QStringList &ids)
{
    for (const Category &category : categories) {
        if (category.parentId != parentId || seen.contains(category.id))
            continue;
        // Marked before going deeper, which is what ends a cycle: with A under B and B under A, a
        // walk from A adds B, then skips A.
        seen.insert(category.id);
        ids.append(category.id);
        collectInto(category.id, categories, seen, ids);
    }
}

} // namespace

PosRepository::PosRepository(AppDatabase &database) : m_database(database) { }

db::SelectStatement<CategoriesTable, AppDatabase> PosRepository::selectCategories()
{
    const CategoriesTable &categories = CategoriesTable::instance();
    auto select = m_database.select(categories);
    select.where(categories.active.equals(true));
    select.orderBy({categories.name.asc(), categories.id.asc()});
    return select;
}

db::SelectStatement<ProductsTable, AppDatabase> PosRepository::selectProducts()
{
    auto select = m_database.select(products());
    select.where(products().active.equals(true));
    select.orderBy(byName());
    return select;
}

db::SelectStatement<ProductsTable, AppDatabase>
PosRepository::selectProductsByCategories(const QStringList &categoryIds)
{
    // Without ids the category condition is left out altogether, so the grid shows the full list.
    if (categoryIds.isEmpty())
        return selectProducts();
    auto select = m_database.select(products());
    select.where(products().active.equals(true) && products().categoryId.isIn(categoryIds));
    select.orderBy(byName());
    return select;
}

db::SelectStatement<ProductsTable, AppDatabase> PosRepository::searchProducts(const QString &text)
{
    // No active condition is added here: which rows are found rests wholly on the condition
    // productsearch::like returns.
    auto select = m_database.select(products());
    // A text many products hold walks the (active, name) index.
    select.where(productsearch::like(u'%' + text + u'%', productsearch::Walk::WhenCommon).condition);
    select.orderBy(byName());
    return select;
}

QStringList collectDescendants(const QString &parentId, const QList<Category> &categories)
{
    // Starting with the parent in the set keeps it out of its own descendants.
    QSet<QString> seen{parentId};
    QStringList ids;
    collectInto(parentId, categories, seen, ids);
    return ids;
}
