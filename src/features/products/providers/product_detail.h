#pragma once

#include "core/db/tables/products_table.h"
#include "core/providers/future_state.h"

#include <QVariantMap>

#include <optional>

// One product for the detail screen, read once by its local id (active or not) when the
// id is set; the screen owns it, so the next screen reads afresh. A change made elsewhere
// shows only after reload().
class ProductDetail : public FutureState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString productId READ productId WRITE setProductId NOTIFY productIdChanged)
    // False while loading, when it failed and when no row has that id.
    Q_PROPERTY(bool found READ found NOTIFY productChanged)
    // The row's columns by member name (`sellingPrice`, `nameAr`), empty when not found.
    Q_PROPERTY(QVariantMap product READ productMap NOTIFY productChanged)

public:
    explicit ProductDetail(QObject *parent = nullptr);

    const QString &productId() const { return m_productId; }
    void setProductId(const QString &productId);
    const std::optional<Product> &product() const { return m_product; }
    bool found() const { return m_product.has_value(); }
    QVariantMap productMap() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void productIdChanged();
    void productChanged();

private:
    QString m_productId;
    std::optional<Product> m_product;
};
