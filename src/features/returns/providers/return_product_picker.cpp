/*
 * Feeds a paged product list to a view. The search text is part of the database query, so changing
 * it sets a new query, while the sales flavour only changes how one role is worded and leaves the
 * loaded rows alone. The first query runs from the constructor when a scope is given, else from
 * classBegin().
 */
#include "features/returns/providers/return_product_picker.h"

#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"

// The base gets a function, not the database itself, because m_scope is built after the base; the
// function must not be called before then.
ReturnProductPicker::ReturnProductPicker(QObject *parent, AppScope *scope) :
    PagedTableModel([this]() -> AppDatabase & { return m_scope->appDatabase(); }, pageSize, parent),
    m_scope(this, scope)
{
    if (scope)
        query();
}

void ReturnProductPicker::classBegin()
{
    query();
}

QVariant ReturnProductPicker::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Product &product = rowAt(index.row());
    switch (role) {
    case ProductIdRole:
        return product.id;
    case NameRole:
        return product.name;
    case NameArRole:
        return product.nameAr.value_or(QString());
    case SubtitleRole:
        // A product without a code still gets the separator, so its subtitle starts with " - ".
        return product.code.value_or(QString()) + QStringLiteral(" - ")
            + Formatters::amount(m_sales ? product.sellingPrice : product.purchasePrice);
    case StockTextRole:
        return Formatters::count(product.quantity);
    case OutOfStockRole:
        // Written as a negation so that zero, negative and NaN quantities all count as out of
        // stock.
        return !(product.quantity > 0);
    default:
        return {};
    }
}

QHash<int, QByteArray> ReturnProductPicker::roleNames() const
{
    return {{ProductIdRole, "productId"}, {NameRole, "name"},           {NameArRole, "nameAr"},
            {SubtitleRole, "subtitle"},   {StockTextRole, "stockText"}, {OutOfStockRole, "outOfStock"}};
}

void ReturnProductPicker::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT searchChanged();
    query();
}

void ReturnProductPicker::setSales(bool sales)
{
    if (sales == m_sales)
        return;
    m_sales = sales;
    Q_EMIT salesChanged();
    // An empty model has no last row to point at. Otherwise naming the one role spares the view
    // from refreshing the others.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SubtitleRole});
}

QString ReturnProductPicker::failureText(const std::exception &error) const
{
    return tr("Error") + QStringLiteral(": ") + m_scope.errorText(error);
}

void ReturnProductPicker::query()
{
    ProductPageQuery wanted;
    // Without a search text the field keeps its default.
    if (!m_search.isEmpty())
        wanted.search = m_search;
    setQuery(m_scope->module<ProductsModule>().repository().selectList(wanted));
}
