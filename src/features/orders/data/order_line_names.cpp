/*
 * Looks up product and unit names for order lines in one query per table and picks the name to
 * show. read() and units() share a template and differ in whether a row without an Arabic name is
 * kept; of() falls back to the line's stored name for a product left out.
 */
#include "features/orders/data/order_line_names.h"

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/units_table.h"
#include "core/l10n/display_name.h"

namespace {

// Both names of the rows of `table` with these ids; with `arabicOnly`, of those that have an
// Arabic name.
template <typename Table>
QHash<QString, orderlinenames::Names> lineNamesOf(db::Connection &connection, const Table &table, QStringList ids,
                                                  bool arabicOnly)
{
    // Many lines can share a product or have no id. With nothing left to look up, the query is
    // skipped.
    ids.removeDuplicates();
    ids.removeAll(QString());
    QHash<QString, orderlinenames::Names> names;
    if (ids.isEmpty())
        return names;
    for (const auto &row : connection.select(table).where(table.id.isIn(ids)).get()) {
        if (!arabicOnly || DisplayName::hasArabic(row.nameAr))
            names.insert(row.id, {row.name, row.nameAr});
    }
    return names;
}

} // namespace

QHash<QString, orderlinenames::Names> orderlinenames::read(db::Connection &connection, QStringList productIds)
{
    return lineNamesOf(connection, ProductsTable::instance(), std::move(productIds), true);
}

QHash<QString, orderlinenames::Names> orderlinenames::units(db::Connection &connection, QStringList unitIds)
{
    // Units without an Arabic name are kept, so an absent id means that no such unit row was
    // found.
    return lineNamesOf(connection, UnitsTable::instance(), std::move(unitIds), false);
}

QString orderlinenames::of(const QHash<QString, Names> &names, const QString &productId, const QString &storedName,
                           bool rightToLeft)
{
    const auto found = names.constFind(productId);
    return found == names.constEnd() ? storedName : DisplayName::of(found->name, found->nameAr, rightToLeft);
}
