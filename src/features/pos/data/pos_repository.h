#pragma once

#include "core/db/database.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"

#include <optional>

// The catalogue queries of the point of sale over the local products and categories. The
// lists are selects (condition and order, ending with the id) that a watched model pages
// through, so the sales grid follows every local write, a sale's stock decrement and a
// pull's pages included.
class PosRepository
{
public:
    explicit PosRepository(AppDatabase &database);

    // The active categories by name.
    db::SelectStatement<CategoriesTable, AppDatabase> selectCategories();
    // The active products by name.
    db::SelectStatement<ProductsTable, AppDatabase> selectProducts();
    // The active products in one of these categories, by name; no ids: every active product.
    db::SelectStatement<ProductsTable, AppDatabase> selectProductsByCategories(const QStringList &categoryIds);
    // The active products whose name, code or Arabic name is LIKE "%" + text + "%" (ASCII
    // letters in either case; % and _ in the text act as wildcards), by name; see productsearch.
    db::SelectStatement<ProductsTable, AppDatabase> searchProducts(const QString &text);

private:
    AppDatabase &m_database;
};

// The ids of the categories below `parentId` in `categories`, depth first in list order:
// each child, then its own descendants, then the next child. A category met twice (a cycle
// in the parent links) is not walked again.
QStringList collectDescendants(const QString &parentId, const QList<Category> &categories);
