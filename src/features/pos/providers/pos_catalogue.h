#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"

#include <QObject>

#include <memory>
#include <optional>
#include <variant>

class LocaleNotifier;
class PosRepository;
namespace db {
template <typename T> class Watch;
}

// The sales grid's products (posProductsProvider): pages of the query the catalogue's
// selection gives, following every write of the products table. One role per column, named
// after the row's member (`sellingPrice`), then what a card shows of it: `inStock` (stock
// above 0) and `pictureUrl` (the image's address when it may be fetched, else empty).
class PosProductList : public PagedTableModel<ProductsTable>
{
    Q_OBJECT

public:
    static constexpr qint64 pageSize = 60;

    // `locale`: the screen's, in which a failed read is told.
    PosProductList(AppDatabase &database, const LocaleNotifier &locale, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void show(const db::SelectStatement<ProductsTable, AppDatabase> &select) { setQuery(select); }

protected:
    QString failureText(const std::exception &error) const override;

private:
    const LocaleNotifier &m_locale;
};

// What the sales screen filters the catalogue by (posSearchQueryProvider,
// selectedCategoryProvider, selectedSubcategoryProvider), the watched active categories
// (posCategoriesProvider) and the products they give: a search text lists its matches
// whatever the category; else a subcategory its own products; else a category its own and
// those of every category below it; else every active product.
class PosCatalogue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY selectionChanged)
    // Empty: none chosen.
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectionChanged)
    Q_PROPERTY(
        QString selectedSubcategory READ selectedSubcategory WRITE setSelectedSubcategory NOTIFY selectionChanged)
    Q_PROPERTY(PosProductList *products READ products CONSTANT)

public:
    PosCatalogue(AppDatabase &database, PosRepository &repository, const LocaleNotifier &locale,
                 QObject *parent = nullptr);
    ~PosCatalogue() override;

    const QString &searchQuery() const { return m_search; }
    void setSearchQuery(const QString &text);
    const QString &selectedCategory() const { return m_category; }
    void setSelectedCategory(const QString &id);
    const QString &selectedSubcategory() const { return m_subcategory; }
    void setSelectedSubcategory(const QString &id);

    PosProductList *products() { return &m_products; }
    // The active categories by name; empty until first read.
    const QList<Category> &categories() const;
    bool categoriesLoaded() const;
    // The last read of the categories failed (those read before, if any, stay).
    bool categoriesFailed() const;

Q_SIGNALS:
    void selectionChanged();
    void categoriesChanged();

private:
    // Starts the query of the current selection unless it is the one shown.
    void requery();

    PosRepository &m_repository;
    QString m_search;
    QString m_category;
    QString m_subcategory;
    PosProductList m_products;
    std::unique_ptr<db::Watch<QList<Category>>> m_categories;
    // What the shown query was made of: a search text, or the category ids.
    std::optional<std::variant<QString, QStringList>> m_shown;
};
