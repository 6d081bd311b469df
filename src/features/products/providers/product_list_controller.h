#pragma once

#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"

#include <QAbstractListModel>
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

// The product list screen's rows and filters. Rows come in pages of 20 from
// ProductRepository::getPage and are only appended (a reset load starts the list afresh), so
// a view keeps its delegates; nothing watches the table: the screen reloads after the actions
// that change what it shows. The category chips follow the watched active categories.
class ProductListController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // "Error: " and the failure's text while the last page read failed, else "".
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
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

    explicit ProductListController(QObject *parent = nullptr);
    ~ProductListController() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    int count() const { return int(m_products.size()); }
    const QString &errorText() const { return m_errorText; }
    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    QString sort() const;
    void setSort(const QString &sort);
    const QString &selectedCategoryId() const { return m_selectedCategoryId; }
    const QString &selectedSubId() const { return m_selectedSubId; }
    QVariantList topChips() const;
    QVariantList subChips() const;
    // The category filter passed to getPage; none while no chip is chosen.
    const std::optional<QList<QString>> &categoryIds() const { return m_categoryIds; }

    // Starts again from the first page.
    Q_INVOKABLE void reload();
    // Fetches the next page unless a load runs, the last page was short or a read failed.
    Q_INVOKABLE void loadMore();
    // After a failed read: reads the page that failed again.
    Q_INVOKABLE void retry();
    // "" or the selected chip clears the choice.
    Q_INVOKABLE void selectCategory(const QString &categoryId);
    Q_INVOKABLE void selectSub(const QString &categoryId);
    // Asks over `screen` whether to delete; when confirmed, deletes the product, drops its
    // rows and emits deleted(). Emits deleteDeclined() otherwise.
    Q_INVOKABLE void confirmDelete(QQuickItem *screen, const QString &productId);
    QCoro::Task<bool> confirmDeleteTask(QPointer<QQuickItem> screen, QString productId);

Q_SIGNALS:
    void stateChanged();
    void filtersChanged();
    void chipsChanged();
    void deleted();
    void deleteDeclined();
    void failed(const QString &message);

private:
    void loadPage(bool reset);
    static QCoro::Task<> finishLoad(QPointer<ProductListController> self, quint64 generation,
                                    QCoro::Task<QList<Product>> page);
    void showFailure(const QString &message);
    void appendPage(const QList<Product> &rows);
    void removeProduct(const QString &productId);
    const QList<Category> &categories() const;
    // The category, then every category below it.
    QList<QString> withDescendants(const QString &categoryId) const;

    QList<Product> m_products;
    QString m_errorText;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    int m_sort = 0;
    QString m_search;
    QString m_selectedCategoryId;
    QString m_selectedSubId;
    std::optional<QList<QString>> m_categoryIds;
    quint64 m_generation = 0;
    LowStockThresholdNotifier &m_lowStockThreshold;
    std::unique_ptr<db::Watch<QList<Category>>> m_categories;
};
