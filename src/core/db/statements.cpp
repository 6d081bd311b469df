/*
 * Turns select descriptions into SQL with bound values and gathers the names of tables they read.
 * ResultSelect writes its columns, source and joins, then leaves the rest to its QueryFilter,
 * which TableSelect uses for its tail too. Values are bound as the text is written, so the writing
 * order is also the argument order.
 */
#include "core/db/statements.h"

namespace db {

void QueryFilter::addWhere(const Condition &condition)
{
    where = where ? (Condition(where) && condition).node() : condition.node();
}

void QueryFilter::writeWhere(SqlBuilder &sql) const
{
    if (where) {
        sql << QLatin1StringView(" WHERE ");
        where->write(sql);
    }
}

void QueryFilter::writeTail(SqlBuilder &sql) const
{
    writeWhere(sql);
    for (qsizetype i = 0; i < orderBy.size(); ++i) {
        sql << (i == 0 ? QLatin1StringView(" ORDER BY ") : QLatin1StringView(", "));
        orderBy.at(i).write(sql);
    }
    // An offset without a limit is left out, since SQLite accepts OFFSET only after LIMIT.
    if (limit) {
        sql << QLatin1StringView(" LIMIT ");
        sql.parameter(*limit);
        if (offset) {
            sql << QLatin1StringView(" OFFSET ");
            sql.parameter(*offset);
        }
    }
}

void QueryFilter::collectTables(QSet<QString> &tables) const
{
    if (where)
        where->collectTables(tables);
}

void ResultSelect::write(SqlBuilder &sql) const
{
    sql << QLatin1StringView("SELECT ");
    bool first = true;
    // Shared by both loops below, so the comma is right even when there are no whole tables.
    const auto separate = [&] {
        if (!first)
            sql << QLatin1StringView(", ");
        first = false;
    };
    for (const TableBase *table : wholeTables) {
        separate();
        sql << table->prefixedColumnList();
    }
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        separate();
        expressions.at(i)->write(sql);
        sql << QLatin1StringView(" AS ");
        // Labels go by position, c0 then c1, and must match those expressionLabels() builds.
        sql.name(QStringLiteral("c%1").arg(i).toStdString());
    }
    sql << QLatin1StringView(" FROM ");
    sql.name(from->actualTableName());
    for (const Join &join : joins) {
        sql << QLatin1StringView(" INNER JOIN ");
        sql.name(join.table->actualTableName());
        sql << QLatin1StringView(" ON ");
        join.on->write(sql);
    }
    filter.writeTail(sql);
}

// Keyed by node address: TypedResult::read() finds a value only through the node that was
// selected, not through an equal expression built anew.
std::shared_ptr<const TypedResult::ExpressionLabels> ResultSelect::expressionLabels() const
{
    auto labels = std::make_shared<TypedResult::ExpressionLabels>();
    for (qsizetype i = 0; i < expressions.size(); ++i)
        labels->insert(expressions.at(i).get(), QStringLiteral("c%1").arg(i));
    return labels;
}

// SelectBase hands this set to watch(); a sub-query adds its own tables through SubQueryNode.
QSet<QString> ResultSelect::tables() const
{
    QSet<QString> names{from->tableName()};
    for (const Join &join : joins) {
        names.insert(join.table->tableName());
        join.on->collectTables(names);
    }
    for (const NodePtr &expression : expressions)
        expression->collectTables(names);
    filter.collectTables(names);
    return names;
}

} // namespace db
