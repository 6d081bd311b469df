#include "features/products/providers/product_detail.h"

#include "core/providers/app_scope.h"
#include "features/products/data/product_repository.h"

ProductDetail::ProductDetail(QObject *parent) : FutureState(parent) { }

void ProductDetail::setProductId(const QString &productId)
{
    if (productId == m_productId)
        return;
    m_productId = productId;
    Q_EMIT productIdChanged();
    reload();
}

void ProductDetail::reload()
{
    load(AppScope::instance().productRepository().getById(m_productId),
        [this](std::optional<Product> product) {
            m_product = std::move(product);
            Q_EMIT productChanged();
        });
}

QVariantMap ProductDetail::productMap() const
{
    QVariantMap map;
    if (!m_product)
        return map;
    const QVariantList values = db::rowVariants(*m_product);
    for (qsizetype i = 0; i < values.size(); ++i)
        map.insert(ProductsSchema::columns[std::size_t(i)].memberName(), values.at(i));
    return map;
}
