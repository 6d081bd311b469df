#pragma once

#include "core/db/column_kind.h"
#include "core/db/expression.h"

#include <string_view>

namespace db {

class ColumnNode final : public ExpressionNode
{
public:
    ColumnNode(std::string_view table, const ColumnInfo *info) : m_table(table), m_info(info) { }
    void write(SqlBuilder &sql) const override;
    bool canBeNull() const override { return m_info->nullable; }
    const ColumnInfo &info() const { return *m_info; }

private:
    std::string_view m_table;
    const ColumnInfo *m_info;
};

// The handle of one column of a table class (`ProductsTable::productType`): an expression
// for conditions and orderings that also carries the column's description.
template <typename T> class Column : public Expression<T>
{
public:
    Column(std::string_view table, const ColumnInfo &info) :
        Expression<T>(std::make_shared<ColumnNode>(table, &info)),
        m_info(&info)
    {
    }

    const ColumnInfo &info() const { return *m_info; }
    QString name() const { return m_info->sqlName(); }

private:
    const ColumnInfo *m_info;
};

} // namespace db
