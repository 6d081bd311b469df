#include "features/orders/data/order_line_names.h"

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/l10n/display_name.h"

QHash<QString, orderlinenames::Names> orderlinenames::read(db::Connection &connection, QStringList productIds)
{
    productIds.removeDuplicates();
    productIds.removeAll(QString());
    QHash<QString, Names> names;
    if (productIds.isEmpty())
        return names;
    const ProductsTable &products = ProductsTable::instance();
    for (const Product &product : connection.select(products).where(products.id.isIn(productIds)).get()) {
        if (DisplayName::hasArabic(product.nameAr))
            names.insert(product.id, {product.name, product.nameAr});
    }
    return names;
}

QHash<QString, orderlinenames::Names> orderlinenames::units(db::Connection &connection, QStringList unitIds)
{
    unitIds.removeDuplicates();
    unitIds.removeAll(QString());
    QHash<QString, Names> names;
    if (unitIds.isEmpty())
        return names;
    const UnitsTable &units = UnitsTable::instance();
    for (const Unit &unit : connection.select(units).where(units.id.isIn(unitIds)).get())
        names.insert(unit.id, {unit.name, unit.nameAr});
    return names;
}

QString orderlinenames::of(const QHash<QString, Names> &names, const QString &productId, const QString &storedName,
                           bool rightToLeft)
{
    const auto found = names.constFind(productId);
    return found == names.constEnd() ? storedName : DisplayName::of(found->name, found->nameAr, rightToLeft);
}
