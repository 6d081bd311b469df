#pragma once

#include "core/db/tables/products_table.h"
#include "features/products/providers/product_grid_model.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

struct ProductUpdate;

// The quick product edit grid: existing products loaded 20 at a time on request (search,
// category and stock filter apply from the next load), edited in place, and every modified
// row saved through ProductRepository::update by "Save Changes". A cell counts as changed
// only once its text differs from the text it was loaded with, so a value the cell shows
// rounded is neither marked nor rewritten by loading it. A page still on its way when a new
// load starts is dropped. Visible columns: preference "qpd_visible_cols".
class QuickEditGrid : public ProductGridModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY filtersChanged)
    // A category id, "" for all.
    Q_PROPERTY(QString categoryFilter READ categoryFilter WRITE setCategoryFilter NOTIFY filtersChanged)
    // "all", "in_stock", "low_stock" or "out_of_stock".
    Q_PROPERTY(QString stockFilter READ stockFilter WRITE setStockFilter NOTIFY filtersChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(int dirtyCount READ dirtyCount NOTIFY dirtyCountChanged)
    // "Save Changes" is offered: not while saving, and only while the grid has rows.
    Q_PROPERTY(bool canSave READ canSave NOTIFY dirtyCountChanged)
    // The category filter's entries: "All" first, then every category.
    Q_PROPERTY(QVariantList categoryFilterOptions READ categoryFilterOptions NOTIFY referencesChanged)

public:
    static inline const QString preferenceKey = QStringLiteral("qpd_visible_cols");
    // The fixed bound of the stock filter, apart from the shop's low-stock threshold.
    static constexpr double lowStockBound = 5;

    explicit QuickEditGrid(QObject *parent = nullptr);
    // Given its container (its store, preferences and clock are its).
    QuickEditGrid(AppScope &scope, QObject *parent);

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    const QString &categoryFilter() const { return m_categoryFilter; }
    void setCategoryFilter(const QString &categoryId);
    const QString &stockFilter() const { return m_stockFilter; }
    void setStockFilter(const QString &filter);
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    bool hasMore() const { return m_hasMore; }
    bool saving() const { return m_saving; }
    int dirtyCount() const;
    bool canSave() const { return !m_saving && !m_rows.isEmpty(); }
    qint64 offset() const { return m_offset; }
    QVariantList categoryFilterOptions() const;

    static bool passesStockFilter(const QString &filter, double quantity);

    // Empties the grid and reads the first page with the current filters.
    Q_INVOKABLE void loadProducts();
    // Reads the next page unless a load runs or the last page was short.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void saveChanges();
    QCoro::Task<> saveChangesTask();

    // For the tests and the view's helpers.
    QString textAt(int row, const QString &key) const;
    bool isRowDirty(int row) const;
    QString productIdAt(int row) const;

Q_SIGNALS:
    void filtersChanged();
    void stateChanged();
    void dirtyCountChanged();

protected:
    int rows() const override { return int(m_rows.size()); }
    QVariant cellData(int row, const QString &key, int role) const override;
    QString writeText(int row, const QString &key, const QString &text) override;
    void writeChoice(int row, const QString &key, const QString &id) override;
    void writeDate(int row, const std::optional<QDate> &date) override;
    std::optional<QDate> rowDate(int row) const override;
    QString choiceOf(int row, const QString &key) const override;

private:
    QuickEditGrid(AppScope *scope, QObject *parent);

    struct EditRow
    {
        // As loaded; every comparison is against it.
        Product product;
        QHash<QString, QString> loadedTexts;
        QHash<QString, QString> texts;
        QHash<QString, QString> choices;
        std::optional<QDateTime> expiryDate;
    };
    static EditRow editRow(const Product &product);
    // The number a number cell stands for: the stored one while its text is as loaded or
    // does not parse.
    static double valueOf(const EditRow &row, const QString &key);
    static double storedValue(const Product &product, const QString &key);
    static bool isDirty(const EditRow &row);
    static ProductUpdate updateOf(const EditRow &row);

    void readPage(bool reset);
    QCoro::Task<> finishRead(quint64 generation, QCoro::Task<QList<Product>> page);
    void setSaving(bool saving);

    QList<EditRow> m_rows;
    QString m_search;
    QString m_categoryFilter;
    QString m_stockFilter = QStringLiteral("all");
    qint64 m_offset = 0;
    bool m_hasMore = false;
    bool m_loading = false;
    bool m_loadingMore = false;
    bool m_saving = false;
    // Every load starts a new generation; a page of an older one is dropped.
    quint64 m_generation = 0;
};
