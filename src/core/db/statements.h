#pragma once

#include "core/db/expression.h"
#include "core/db/query_row.h"
#include "core/db/row_io.h"
#include "core/db/table.h"

#include <QSet>

#include <memory>
#include <optional>

// The statement builders. Each is a plain description (table, condition, orderings, ...)
// plus the executor it was made from: the database object, whose results are awaited
// (`co_await db.select(db.products()).get()`), or a connection handle inside a job, whose
// results come back at once (`connection.select(db.products()).get()`). The synchronous
// work is written once, in the descriptions; the database object runs it as a job.
namespace db {

class Connection;

struct Join
{
    const TableBase *table;
    NodePtr on;
};

inline Join innerJoin(const TableBase &table, const Condition &on)
{
    return {&table, on.node()};
}

// Condition, orderings, limit and offset of a select (the condition also of update/delete).
struct QueryFilter
{
    NodePtr where;
    QList<OrderingTerm> orderBy;
    std::optional<qint64> limit;
    std::optional<qint64> offset;

    void addWhere(const Condition &condition);
    void writeWhere(SqlBuilder &sql) const;
    // WHERE, ORDER BY, LIMIT and OFFSET; limit and offset are bound values.
    void writeTail(SqlBuilder &sql) const;
    void collectTables(QSet<QString> &tables) const;
};

// A select of whole rows of one table.
template <typename Tbl> struct TableSelect
{
    using Row = typename Tbl::Row;

    const Tbl *table;
    QueryFilter filter;

    // With `withKeys` the ordering terms follow the row's columns.
    SqlBuilder build(bool withKeys = false) const { return build(table->qualifiedColumnList(), withKeys); }
    // The same of the columns `columnList` names (as the table's qualifiedColumnList() writes them).
    SqlBuilder build(const QString &columnList, bool withKeys = false) const
    {
        SqlBuilder sql;
        sql << QLatin1StringView("SELECT ") << columnList;
        for (qsizetype i = 0; withKeys && i < filter.orderBy.size(); ++i) {
            sql << QLatin1StringView(", ");
            filter.orderBy.at(i).expression()->write(sql);
        }
        sql << QLatin1StringView(" FROM ");
        sql.name(table->actualTableName());
        sql.setPage(PageRead{table->actualTableName(), &filter});
        filter.writeTail(sql);
        sql.setPage(std::nullopt);
        return sql;
    }

    template <typename C> QList<Row> run(C &connection) const
    {
        const SqlBuilder sql = build();
        QList<Row> rows;
        connection.query(sql.sql(), sql.arguments(),
                         [&rows](sqlite3_stmt *statement) { rows.append(readRow<Row>(statement)); });
        return rows;
    }

    // The rows, and for each the values of its ordering terms (what orderedFrom() takes).
    template <typename C> QList<Row> run(C &connection, QList<SqlValues> &keys) const
    {
        const SqlBuilder sql = build(true);
        const int columns = int(table->columns().size());
        const int terms = int(filter.orderBy.size());
        QList<Row> rows;
        connection.query(sql.sql(), sql.arguments(), [&](sqlite3_stmt *statement) {
            rows.append(readRow<Row>(statement));
            const cells::StatementCells cells{statement, columns};
            SqlValues key;
            key.reserve(terms);
            for (int i = 0; i < terms; ++i)
                key.append(cells.value(i));
            keys.append(std::move(key));
        });
        return rows;
    }

    // The same select from the row whose ordering values are `key` on (that row included),
    // in place of an offset; see orderedFrom().
    TableSelect startingAt(const SqlValues &key) const
    {
        TableSelect from = *this;
        from.filter.addWhere(orderedFrom(filter.orderBy, key));
        from.filter.offset.reset();
        return from;
    }

    QSet<QString> tables() const
    {
        QSet<QString> names{table->tableName()};
        filter.collectTables(names);
        return names;
    }
};

// One row of a joined or expression select: each joined table's row, read by its name as
// prefix, and the chosen expressions.
class TypedResult
{
public:
    using ExpressionLabels = QHash<const ExpressionNode *, QString>;

    TypedResult(QueryRow row, std::shared_ptr<const ExpressionLabels> labels) :
        m_row(std::move(row)),
        m_labels(std::move(labels))
    {
    }

    template <typename Tbl> typename Tbl::Row readTable(const Tbl &table) const
    {
        return table.map(m_row, table.tableName());
    }

    // The value of a chosen expression; NULL (a sum over no rows) gives no value.
    template <typename T> std::optional<T> read(const Expression<T> &expression) const
    {
        return m_row.readNullable<T>(m_labels->value(expression.node().get()));
    }

    const QueryRow &row() const { return m_row; }

private:
    QueryRow m_row;
    std::shared_ptr<const ExpressionLabels> m_labels;
};

// A select of whole rows of several joined tables and of chosen expressions.
struct ResultSelect
{
    const TableBase *from;
    QList<const TableBase *> wholeTables;
    QList<Join> joins;
    QList<NodePtr> expressions;
    QueryFilter filter;

    void write(SqlBuilder &sql) const;
    std::shared_ptr<const TypedResult::ExpressionLabels> expressionLabels() const;
    QSet<QString> tables() const;

    template <typename C> QList<TypedResult> run(C &connection) const
    {
        SqlBuilder sql;
        write(sql);
        const auto labels = expressionLabels();
        QList<TypedResult> results;
        for (QueryRow &row : connection.rawSelect(sql.sql(), sql.arguments()))
            results.append(TypedResult(std::move(row), labels));
        return results;
    }
};

// A sub-select inside a condition (`column.isInQuery(...)`).
class SubQueryNode final : public ExpressionNode
{
public:
    explicit SubQueryNode(ResultSelect select) : m_select(std::move(select)) { }
    void write(SqlBuilder &sql) const override { m_select.write(sql); }
    void collectTables(QSet<QString> &tables) const override { tables += m_select.tables(); }

private:
    ResultSelect m_select;
};

namespace detail {

template <typename Rows> auto singleOrNull(Rows rows) -> std::optional<typename Rows::value_type>
{
    if (rows.size() > 1)
        throw RowCountException(rows.size(), true);
    if (rows.isEmpty())
        return std::nullopt;
    return std::move(rows.first());
}

template <typename Rows> auto single(Rows rows) -> typename Rows::value_type
{
    if (rows.size() != 1)
        throw RowCountException(rows.size(), false);
    return std::move(rows.first());
}

} // namespace detail

// where / orderBy / limit and the ways to run a select, shared by the select builders.
// Derived gives description(), whose run(connection) reads the rows.
template <typename Derived, typename Exec> class SelectBase
{
public:
    // Several where() calls are combined with AND.
    Derived &where(const Condition &condition)
    {
        m_filter.addWhere(condition);
        return self();
    }
    Derived &orderBy(QList<OrderingTerm> terms)
    {
        m_filter.orderBy = std::move(terms);
        return self();
    }
    Derived &limit(qint64 limit, std::optional<qint64> offset = std::nullopt)
    {
        m_filter.limit = limit;
        m_filter.offset = offset;
        return self();
    }

    auto get() const
    {
        return m_exec->run([select = description()](auto &connection) { return select.run(connection); });
    }
    // Exactly one row; none or more than one fails with RowCountException.
    auto getSingle() const
    {
        return m_exec->run(
            [select = description()](auto &connection) { return detail::single(select.run(connection)); });
    }
    // The one row or nothing; more than one fails with RowCountException.
    auto getSingleOrNull() const
    {
        return m_exec->run(
            [select = description()](auto &connection) { return detail::singleOrNull(select.run(connection)); });
    }
    // The rows now and again after every commit that writes one of the queried tables.
    auto watch() const
    {
        const auto select = description();
        return m_exec->watch(select.tables(), [select](auto &connection) { return select.run(connection); });
    }
    auto watchSingle() const
    {
        const auto select = description();
        return m_exec->watch(select.tables(),
                             [select](auto &connection) { return detail::single(select.run(connection)); });
    }
    auto watchSingleOrNull() const
    {
        const auto select = description();
        return m_exec->watch(select.tables(),
                             [select](auto &connection) { return detail::singleOrNull(select.run(connection)); });
    }

protected:
    explicit SelectBase(Exec *exec, QueryFilter filter = {}) : m_filter(std::move(filter)), m_exec(exec) { }

    QueryFilter m_filter;
    Exec *m_exec;

private:
    Derived &self() { return static_cast<Derived &>(*this); }
    auto description() const { return static_cast<const Derived &>(*this).description(); }
};

template <typename Exec> class JoinedSelectStatement : public SelectBase<JoinedSelectStatement<Exec>, Exec>
{
public:
    JoinedSelectStatement(Exec *exec, const TableBase &from, bool withWholeTable, QueryFilter filter = {}) :
        SelectBase<JoinedSelectStatement, Exec>(exec, std::move(filter)),
        m_from(&from)
    {
        if (withWholeTable)
            m_wholeTables.append(&from);
    }

    // An inner join; the joined table's whole rows are read too.
    JoinedSelectStatement &join(const Join &join)
    {
        m_joins.append(join);
        m_wholeTables.append(join.table);
        return *this;
    }
    // An inner join whose table contributes to the condition only.
    JoinedSelectStatement &joinWithoutColumns(const Join &join)
    {
        m_joins.append(join);
        return *this;
    }
    template <typename... T> JoinedSelectStatement &addColumns(const Expression<T> &...expressions)
    {
        (m_expressions.append(expressions.node()), ...);
        return *this;
    }

    // This select as the list of a column.isInQuery(...).
    SubQuery subQuery() const { return SubQuery(std::make_shared<SubQueryNode>(description())); }

    ResultSelect description() const
    {
        return ResultSelect{m_from, m_wholeTables, m_joins, m_expressions, this->m_filter};
    }

private:
    const TableBase *m_from;
    QList<const TableBase *> m_wholeTables;
    QList<Join> m_joins;
    QList<NodePtr> m_expressions;
};

template <typename Tbl, typename Exec> class SelectStatement : public SelectBase<SelectStatement<Tbl, Exec>, Exec>
{
public:
    SelectStatement(Exec *exec, const Tbl &table) : SelectBase<SelectStatement, Exec>(exec), m_table(&table) { }

    // Turns this select into a joined one; rows are then read per table (TypedResult).
    JoinedSelectStatement<Exec> join(const Join &join) const
    {
        JoinedSelectStatement<Exec> joined(this->m_exec, *m_table, true, this->m_filter);
        joined.join(join);
        return joined;
    }

    TableSelect<Tbl> description() const { return TableSelect<Tbl>{m_table, this->m_filter}; }

private:
    const Tbl *m_table;
};

template <typename Tbl, typename Exec> class InsertStatement
{
public:
    InsertStatement(Exec *exec, const Tbl &table) : m_exec(exec), m_table(&table) { }

    // The insert check, then exactly the present members written. Gives the new rowid.
    auto insert(const typename Tbl::Companion &companion) const
    {
        if constexpr (std::is_same_v<Exec, Connection>) {
            return m_exec->insertRow(*m_table, companion); // in a job: no copy of the row
        } else {
            return m_exec->run(
                [table = m_table, companion](auto &connection) { return connection.insertRow(*table, companion); });
        }
    }

private:
    Exec *m_exec;
    const Tbl *m_table;
};

// The condition part of an update or delete; several where() calls are combined with AND.
template <typename Derived, typename Tbl, typename Exec> class ConditionalWrite
{
public:
    ConditionalWrite(Exec *exec, const Tbl &table) : m_exec(exec), m_table(&table) { }

    Derived &where(const Condition &condition)
    {
        m_where.addWhere(condition);
        return static_cast<Derived &>(*this);
    }

protected:
    Exec *m_exec;
    const Tbl *m_table;
    QueryFilter m_where;
};

template <typename Tbl, typename Exec>
class UpdateStatement : public ConditionalWrite<UpdateStatement<Tbl, Exec>, Tbl, Exec>
{
public:
    using ConditionalWrite<UpdateStatement, Tbl, Exec>::ConditionalWrite;

    // Writes the present members to every matching row; gives the number of rows changed.
    auto write(typename Tbl::Companion companion) const
    {
        return this->m_exec->run([table = this->m_table, where = this->m_where.where, companion = std::move(companion)](
                                     auto &connection) { return connection.updateRows(*table, where, companion); });
    }
};

template <typename Tbl, typename Exec>
class DeleteStatement : public ConditionalWrite<DeleteStatement<Tbl, Exec>, Tbl, Exec>
{
public:
    using ConditionalWrite<DeleteStatement, Tbl, Exec>::ConditionalWrite;

    // Removes the matching rows (every row without a condition); gives how many went.
    auto go() const
    {
        return this->m_exec->run([table = this->m_table, where = this->m_where.where](auto &connection) {
            return connection.deleteRows(*table, where);
        });
    }
};

// The operations offered alike by the database object and by a connection handle.
template <typename Derived> class QueryApi
{
public:
    template <typename Tbl> SelectStatement<Tbl, Derived> select(const Tbl &table) { return {self(), table}; }
    // A select of chosen expressions only (counts, sums); add them with addColumns().
    JoinedSelectStatement<Derived> selectOnly(const TableBase &table) { return {self(), table, false}; }
    template <typename Tbl> InsertStatement<Tbl, Derived> into(const Tbl &table) { return {self(), table}; }
    template <typename Tbl> UpdateStatement<Tbl, Derived> update(const Tbl &table) { return {self(), table}; }
    template <typename Tbl> DeleteStatement<Tbl, Derived> deleteFrom(const Tbl &table) { return {self(), table}; }
    // Writes the present members to the row with this text `id`; gives the rows changed (0 or
    // 1). Watchers hear of that row alone, so a watched list re-reads only it: for a write
    // of one row, in place of update(table).where(id).write(companion).
    template <typename Tbl> auto updateRow(const Tbl &table, QString id, typename Tbl::Companion companion)
    {
        return self()->run([table = &table, id = std::move(id), companion = std::move(companion)](auto &connection) {
            return connection.updateRowById(*table, id, companion);
        });
    }

    // SQL with ? placeholders and the values for them; rows read by column label.
    auto customSelect(QString sql, SqlValues arguments = {})
    {
        return self()->run([sql = std::move(sql), arguments = std::move(arguments)](auto &connection) {
            return connection.rawSelect(sql, arguments);
        });
    }
    // Gives the rows changed; watchers of the named tables are told even when none changed.
    auto customUpdate(QString sql, SqlValues arguments, QStringList updatedTables)
    {
        return self()->run([sql = std::move(sql), arguments = std::move(arguments),
                            updatedTables = std::move(updatedTables)](auto &connection) {
            return connection.rawUpdate(sql, arguments, updatedTables);
        });
    }
    // Runs SQL without a result (schema upgrades).
    auto customStatement(QString sql)
    {
        return self()->run([sql = std::move(sql)](auto &connection) { connection.rawStatement(sql); });
    }

private:
    Derived *self() { return static_cast<Derived *>(this); }
};

} // namespace db
