/*
 * Passes a source list through unchanged except for the name role, which is worked out at each
 * read from the product id, the stored name and the locale's direction, so new names or another
 * language take only a dataChanged.
 */
#include "features/stock_take/providers/named_items_model.h"

#include "core/l10n/locale_notifier.h"

NamedItemsModel::NamedItemsModel(const LocaleNotifier &locale, QObject *parent) :
    QIdentityProxyModel(parent),
    m_locale(locale)
{
    connect(&m_locale, &LocaleNotifier::activeLanguageChanged, this, &NamedItemsModel::namesChanged);
}

void NamedItemsModel::setSourceModel(QAbstractItemModel *source)
{
    QIdentityProxyModel::setSourceModel(source);
    const QHash<int, QByteArray> roles = source ? source->roleNames() : QHash<int, QByteArray>();
    m_nameRole = roles.key(QByteArrayLiteral("productName"), -1);
    m_productRole = roles.key(QByteArrayLiteral("productId"), -1);
}

void NamedItemsModel::setNames(ItemNames names)
{
    m_names = std::move(names);
    namesChanged();
}

QVariant NamedItemsModel::data(const QModelIndex &index, int role) const
{
    const QVariant stored = QIdentityProxyModel::data(index, role);
    // With no name role in the source m_nameRole is -1, and the second test keeps a request for
    // role -1 from being taken for the name.
    if (role != m_nameRole || m_nameRole < 0)
        return stored;
    return m_names.of(QIdentityProxyModel::data(index, m_productRole).toString(), stored.toString(), m_locale.isRtl());
}

void NamedItemsModel::namesChanged()
{
    // An empty list would give index(-1, 0), which is invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {m_nameRole});
}
