/*
 * Builds the watched product and category lists on first read and hands them out as models. A
 * filter change swaps the product model for one on a new query, while the category model is made
 * once and kept, as its query depends on no filter. The models are children of this object.
 */
#include "features/products/providers/product_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/products/data/product_repository.h"

ProductListState::ProductListState(AppDatabase &database, ProductRepository &repository, QObject *parent) :
    FilteredListState(parent),
    m_database(database),
    m_repository(repository)
{
}

ProductListState::~ProductListState() = default;

void ProductListState::setCategoryFilter(const QString &categoryId)
{
    setFilter(m_categoryFilter, categoryId, &ProductListState::categoryFilterChanged);
}

WatchedListModel *ProductListState::productList()
{
    if (!m_products) {
        m_products = m_categoryFilter.isEmpty()
            ? new WatchedListModel(m_database, m_repository.selectAll(search()), this)
            : new WatchedListModel(m_database, m_repository.selectByCategory(m_categoryFilter), this);
    }
    return m_products;
}

QAbstractItemModel *ProductListState::products()
{
    return productList();
}

QAbstractItemModel *ProductListState::categories()
{
    if (!m_categories)
        m_categories = new WatchedListModel(m_database, m_repository.selectCategories(), this);
    return m_categories;
}

void ProductListState::filtersChanged()
{
    if (!m_products)
        return; // nobody reads the list yet
    // Views may still hold the old model until they rebind.
    m_products->deleteLater();
    // Cleared first, because productList() builds a model only when there is none; the signal
    // comes last so that views rebinding on it get the new one.
    m_products = nullptr;
    productList();
    Q_EMIT productsChanged();
}
