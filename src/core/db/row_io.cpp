/*
 * Reads one cell of a statement's row as a QVariant by its column's kind. A NULL where the column
 * allows none and a cell unreadable as that kind both end in a RowReadException naming table and
 * column.
 */
#include "core/db/row_io.h"

namespace db {

namespace {

template <typename Kind> QVariant variantOf(const cells::StatementCells &cells, int i, const ColumnInfo &info)
{
    std::optional<typename Kind::type> value = cells::readAt<typename Kind::type>(cells, i);
    // The table isn't known here, so this joins the unreadable cells that variantAt() reports by
    // name.
    if (!value && !info.nullable)
        throw cells::Unreadable{};
    return detail::memberVariant(value);
}

} // namespace

QVariant variantAt(const cells::StatementCells &cells, int i, std::string_view table, const ColumnInfo &info)
{
    try {
        switch (info.kind) {
        case ColumnKind::Text:
            return variantOf<column::text>(cells, i, info);
        case ColumnKind::Integer:
            return variantOf<column::integer>(cells, i, info);
        case ColumnKind::Real:
            return variantOf<column::real>(cells, i, info);
        case ColumnKind::Boolean:
            return variantOf<column::boolean>(cells, i, info);
        case ColumnKind::DateTime:
            return variantOf<column::dateTime>(cells, i, info);
        case ColumnKind::IntegerKey:
            return variantOf<column::integerKey>(cells, i, info);
        }
    } catch (const cells::Unreadable &) {
    }
    // Reached after a caught Unreadable, and for a kind that matches no case.
    throw RowReadException(detail::tableNameOf(table), info.sqlName());
}

} // namespace db
