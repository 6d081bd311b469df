/*
 * Turns rows of a stepped sqlite3 statement into Product values by fixed column position.
 * readProducts drives the stepping and hands each row to readProduct, which leans on the small
 * text and time helpers; those that return an optional keep NULL apart from an empty or zero
 * value. Nothing here prepares, binds or finalizes, so the statement stays the caller's.
 */
#pragma once

// Row reading written by hand with sqlite3 calls, for the benchmarks' plain side: the same
// row types the database object gives, read column by column.

#include "core/db/tables/products_table.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <sqlite3.h>

namespace plainrows {

inline QString text(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

inline std::optional<QString> optionalText(sqlite3_stmt *s, int i)
{
    // The type is asked before the value is read, because text() turns NULL into an empty string.
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return text(s, i);
}

inline std::optional<QDateTime> optionalTime(sqlite3_stmt *s, int i)
{
    if (sqlite3_column_type(s, i) == SQLITE_NULL)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, i));
}

// Columns 0 to 26 are read by number, so the statement must select them in exactly this order; a
// column added or moved in the query has to move here too.
inline Product readProduct(sqlite3_stmt *s)
{
    Product p;
    p.id = text(s, 0);
    p.serverId = optionalText(s, 1);
    p.name = text(s, 2);
    p.nameAr = optionalText(s, 3);
    p.code = optionalText(s, 4);
    p.sellingPrice = sqlite3_column_double(s, 5);
    p.purchasePrice = sqlite3_column_double(s, 6);
    p.quantity = sqlite3_column_double(s, 7);
    p.tax = sqlite3_column_double(s, 8);
    p.discount = sqlite3_column_double(s, 9);
    p.discountType = text(s, 10);
    p.categoryId = optionalText(s, 11);
    p.brandId = optionalText(s, 12);
    p.unitId = optionalText(s, 13);
    p.supplierId = optionalText(s, 14);
    p.image = optionalText(s, 15);
    p.productType = text(s, 16);
    p.active = sqlite3_column_int64(s, 17) != 0;
    p.reorderLevel = sqlite3_column_int64(s, 18);
    p.expiryDate = optionalTime(s, 19);
    // NULL leaves the field as Product's own initialisation made it.
    if (sqlite3_column_type(s, 20) != SQLITE_NULL)
        p.expiryAlertDays = sqlite3_column_int64(s, 20);
    p.multiUnitEnabled = sqlite3_column_int64(s, 21) != 0;
    p.version = sqlite3_column_int64(s, 22);
    p.synced = sqlite3_column_int64(s, 23) != 0;
    p.lastSynced = optionalTime(s, 24);
    p.createdAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 25));
    p.updatedAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 26));
    return p;
}

// Steps the statement to its end, then resets it.
inline QList<Product> readProducts(sqlite3_stmt *statement)
{
    QList<Product> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.append(readProduct(statement));
    // The reset lets the caller run the statement again; values bound to it stay bound.
    sqlite3_reset(statement);
    return rows;
}

} // namespace plainrows
