#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/providers/qml_scope.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class LowStockThresholdNotifier;
class QQuickItem;
namespace db {
template <typename T> class Watch;
}

// The product list screen's rows and filters. Rows come in pages of 20 (the repository's
// list query under the search, the category chips and the order) and follow the products
// table while the screen is open (PagedTableModel): a product pulled, edited or deleted
// elsewhere shows without a reload. The category chips follow the watched active categories.
class ProductListController : public PagedTableModel<ProductsTable>, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY filtersChanged)
    // "nameAsc", "priceAsc", "priceDesc" or "newest".
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedCategoryId READ selectedCategoryId NOTIFY filtersChanged)
    Q_PROPERTY(QString selectedSubId READ selectedSubId NOTIFY filtersChanged)
    // Maps {id, name, nameAr, selected}: the root categories, and the direct children of the
    // selected one (empty while none is selected).
    Q_PROPERTY(QVariantList topChips READ topChips NOTIFY chipsChanged)
    Q_PROPERTY(QVariantList subChips READ subChips NOTIFY chipsChanged)

public:
    enum Role {
        ProductIdRole = Qt::UserRole + 1,
        NameRole,
        NameArRole,
        CodeRole,
        SellingPriceRole,
        QuantityTextRole,
        StockStatusRole,
        ExpiryDaysRole,
        PictureUrlRole,
        ProductRole,
    };
    enum StockStatus { InStock, Low, Out };
    Q_ENUM(StockStatus)

    // `scope`: the container it lists from; none: the one handed to the QML engine that made it,
    // which lists from classBegin() on.
    explicit ProductListController(QObject *parent = nullptr, AppScope *scope = nullptr);
    void classBegin() override;
    void componentComplete() override { }
    ~ProductListController() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    // The model's own sort(column, order) stays reachable beside the property's getter.
    using PagedTableModel<ProductsTable>::sort;
    QString sort() const;
    void setSort(const QString &sort);
    const QString &selectedCategoryId() const { return m_selectedCategoryId; }
    const QString &selectedSubId() const { return m_selectedSubId; }
    QVariantList topChips() const;
    QVariantList subChips() const;
    // The category filter of the list query; none while no chip is chosen.
    const std::optional<QList<QString>> &categoryIds() const { return m_categoryIds; }

    // "" or the selected chip clears the choice.
    Q_INVOKABLE void selectCategory(const QString &categoryId);
    Q_INVOKABLE void selectSub(const QString &categoryId);
    // Asks over `screen` whether to delete; when confirmed, deletes the product, drops its
    // rows and emits deleted(). Emits deleteDeclined() otherwise.
    Q_INVOKABLE void confirmDelete(QQuickItem *screen, const QString &productId);
    QCoro::Task<bool> confirmDeleteTask(QPointer<QQuickItem> screen, QString productId);

Q_SIGNALS:
    void filtersChanged();
    void chipsChanged();
    void deleted();
    void deleteDeclined();
    void failed(const QString &message);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin();
    // The list's query for the search, chips and order: from the first page again.
    void query();
    const QList<Category> &categories() const;
    // The category, then every category below it.
    QList<QString> withDescendants(const QString &categoryId) const;

    int m_sort = 0;
    QString m_search;
    QString m_selectedCategoryId;
    QString m_selectedSubId;
    std::optional<QList<QString>> m_categoryIds;
    ScopeOf m_scope;
    LowStockThresholdNotifier *m_lowStockThreshold = nullptr;
    std::unique_ptr<db::Watch<QList<Category>>> m_categories;
};
