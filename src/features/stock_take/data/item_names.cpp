/*
 * Reads both names of a take's products in one query, then picks the name for each line from
 * memory. read() fills the map and of() only looks names up, so a product renamed after the read
 * keeps its earlier name until another read.
 */
#include "features/stock_take/data/item_names.h"

#include "core/db/database.h"
#include "core/l10n/display_name.h"

ItemNames ItemNames::read(db::Connection &connection, const QString &takeId)
{
    ItemNames names;
    for (const db::QueryRow &row : connection.rawSelect(
             QStringLiteral("SELECT p.id, p.name, p.name_ar FROM products p WHERE p.id IN (SELECT product_id FROM "
                            "stock_take_items WHERE stock_take_id = ?) AND p.name_ar IS NOT NULL"),
             db::sqlValues(takeId))) {
        const std::optional<QString> nameAr = row.readNullable<QString>(QStringLiteral("name_ar"));
        // The query has already left out NULL; a name that hasArabic() rejects is skipped too, so
        // of() falls back to the stored name.
        if (DisplayName::hasArabic(nameAr))
            names.m_names.insert(row.read<QString>(QStringLiteral("id")),
                                 {row.read<QString>(QStringLiteral("name")), *nameAr});
    }
    return names;
}

QString ItemNames::of(const QString &productId, const QString &storedName, bool rightToLeft) const
{
    const auto found = m_names.constFind(productId);
    return found == m_names.constEnd()
        ? storedName
        : DisplayName::of(found->first, std::optional<QString>(found->second), rightToLeft);
}
