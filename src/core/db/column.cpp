/*
 * Writes a column qualified by its table, so equal column names in joined tables stay distinct.
 */
#include "core/db/column.h"

namespace db {

void ColumnNode::write(SqlBuilder &sql) const
{
    sql.name(m_table) << QLatin1StringView(".");
    sql.name(m_info->name);
}

} // namespace db
