#pragma once

#include "core/db/tables/products_table.h"
#include "core/providers/future_state.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

// The row's columns by member name (`sellingPrice`, `nameAr`), for QML.
QVariantMap productVariantMap(const Product &product);

// One product for the detail screen, read once by its local id (active or not) when the
// id is set; the screen owns it, so the next screen reads afresh. A change made elsewhere
// shows only after reload().
class ProductDetail : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString productId READ productId WRITE setProductId NOTIFY productIdChanged)
    // False while loading, when it failed and when no row has that id.
    Q_PROPERTY(bool found READ found NOTIFY productChanged)
    // The row's columns by member name (`sellingPrice`, `nameAr`), empty when not found.
    Q_PROPERTY(QVariantMap product READ productMap NOTIFY productChanged)
    // The figures as the screen writes them: stockStatus (ProductListController's
    // StockStatus, low up to the reorder level or 5), badgeQuantity, figureQuantity,
    // stockValue, marginText, marginNegative, taxText, discountIsPercent, discountText,
    // pictureUrl (see product_tile::pictureUrl).
    Q_PROPERTY(QVariantMap figures READ figures NOTIFY productChanged)
    // The names of the product's category and supplier in the screen's language; "—" while
    // read and when not found.
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY namesChanged)
    Q_PROPERTY(QString supplierName READ supplierName NOTIFY namesChanged)

public:
    explicit ProductDetail(QObject *parent = nullptr);
    // Given its container (the products' store and the screen's language are its).
    ProductDetail(AppScope &scope, QObject *parent);

    const QString &productId() const { return m_productId; }
    void setProductId(const QString &productId);
    const std::optional<Product> &product() const { return m_product; }
    bool found() const { return m_product.has_value(); }
    QVariantMap productMap() const;
    QVariantMap figures() const;
    QString categoryName() const;
    QString supplierName() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void productIdChanged();
    void productChanged();
    void namesChanged();

private:
    void begin() override;
    static QCoro::Task<> lookUpNames(QPointer<ProductDetail> self, Product product);

    QString m_productId;
    std::optional<Product> m_product;
    QString m_categoryName;
    std::optional<QString> m_categoryNameAr;
    QString m_supplierName;
    std::optional<QString> m_supplierNameAr;
};
