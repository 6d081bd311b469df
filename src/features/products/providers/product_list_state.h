#pragma once

#include "core/providers/filtered_list_state.h"

class AppDatabase;
class ProductRepository;
class QAbstractItemModel;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)

// The product list's search text and category filter and the watched lists that follow them. With a category set,
// the list holds that category's active products and the search plays no part; otherwise
// the active products matching the search. Both lists are by name and follow every change
// of their tables. A change of either value replaces the list model.
class ProductListState : public FilteredListState
{
    Q_OBJECT
    // A local category id, "" for none.
    Q_PROPERTY(QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY categoryFilterChanged)
    // WatchedListModel of Product rows (roles named after the members).
    Q_PROPERTY(QAbstractItemModel *products READ products NOTIFY productsChanged)
    // WatchedListModel of the active Category rows by name, for filter chips and pickers.
    Q_PROPERTY(QAbstractItemModel *categories READ categories CONSTANT)

public:
    ProductListState(AppDatabase &database, ProductRepository &repository, QObject *parent = nullptr);
    ~ProductListState() override;

    const QString &categoryFilter() const { return m_categoryFilter; }
    void setCategoryFilter(const QString &categoryId);

    WatchedListModel *productList();
    QAbstractItemModel *products();
    QAbstractItemModel *categories();

Q_SIGNALS:
    void categoryFilterChanged();
    void productsChanged();

private:
    void filtersChanged() override;

    AppDatabase &m_database;
    ProductRepository &m_repository;
    QString m_categoryFilter;
    WatchedListModel *m_products = nullptr;
    WatchedListModel *m_categories = nullptr;
};
