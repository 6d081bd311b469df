#pragma once

#include "core/db/column.h"
#include "core/db/row_io.h"

#include <QString>

#include <span>
#include <string_view>

namespace db {

// What every table class offers without knowing its row type: the SQL name, the columns in
// creation order, and the SQL derived from them.
class TableBase
{
public:
    TableBase(std::string_view name, std::span<const ColumnInfo> columns);
    virtual ~TableBase() = default;
    TableBase(const TableBase &) = delete;
    TableBase &operator=(const TableBase &) = delete;

    // Method names avoid the column handles of the derived table classes (`name`, `id`).
    std::string_view actualTableName() const { return m_name; }
    const QString &tableName() const { return m_tableName; }
    std::span<const ColumnInfo> columns() const { return m_columns; }
    // The key column, `id` for every table.
    const ColumnInfo &primaryKey() const;

    // CREATE TABLE IF NOT EXISTS with every column in order.
    QString createTableStatement() const;
    // The column definition as it stands inside CREATE TABLE (also used by ADD COLUMN).
    QString columnDefinition(const ColumnInfo &column) const;
    // The row's rowid: the order rows were stored in, and the unique last term of a list's
    // order that every index holds, so it adds no sort to an order an index serves.
    Expression<qint64> rowid() const;
    // "products"."id", "products"."server_id", ... for selects of whole rows.
    const QString &qualifiedColumnList() const { return m_qualifiedColumns; }
    // The same of some of the columns, in the order given.
    QString qualifiedColumnList(std::span<const ColumnInfo *const> columns) const;
    // The same, each labelled with the table's name as prefix ("products.id"), for joins.
    const QString &prefixedColumnList() const { return m_prefixedColumns; }

private:
    std::string_view m_name;
    QString m_tableName;
    std::span<const ColumnInfo> m_columns;
    QString m_qualifiedColumns;
    QString m_prefixedColumns;
};

// The table class of one row type: the row reading and the insert check of Row's table.
template <typename RowT> class Table : public TableBase
{
public:
    using Row = RowT;
    using Companion = typename RowT::Companion;
    using Schema = typename RowT::Schema;

    Table() : TableBase(Schema::name, Schema::columns) { }

    // Reads a row of a raw or joined result: each column under prefix + "." + its name, or
    // under its name when no prefix is given.
    Row map(const QueryRow &row, const QString &prefix = {}) const { return readRowFromLabels<Row>(row, prefix); }

    // The insert check; throws InvalidDataException naming every offending member.
    void validateIntegrity(const Companion &companion, bool inserting) const { checkPartialRow(companion, inserting); }
};

} // namespace db
