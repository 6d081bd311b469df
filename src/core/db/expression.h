#pragma once

#include "core/db/sql_builder.h"

#include <QList>
#include <QSet>

#include <memory>
#include <optional>
#include <type_traits>

namespace db {

// One node of a condition or chosen expression; it writes its SQL and binds its values.
class ExpressionNode
{
public:
    virtual ~ExpressionNode() = default;
    virtual void write(SqlBuilder &sql) const = 0;
    // The tables this expression reads (a sub-select's), for watchers.
    virtual void collectTables(QSet<QString> &tables) const { Q_UNUSED(tables); }
    // False only where the value is known never to be NULL (a NOT NULL column, the rowid).
    virtual bool canBeNull() const { return true; }
};
using NodePtr = std::shared_ptr<const ExpressionNode>;

template <typename T> class Expression;
using Condition = Expression<bool>;

// Anything that can stand as a one-column sub-select (see isInQuery).
class SubQuery
{
public:
    explicit SubQuery(NodePtr node) : m_node(std::move(node)) { }
    // A one-column select the code writes as SQL text (never outside input) reading `tables`.
    static SubQuery ofSql(QString select, QSet<QString> tables);
    const NodePtr &node() const { return m_node; }

private:
    NodePtr m_node;
};

class OrderingTerm
{
public:
    enum class Mode { Ascending, Descending };
    OrderingTerm(NodePtr expression, Mode mode) : m_expression(std::move(expression)), m_mode(mode) { }

    template <typename T> static OrderingTerm asc(const Expression<T> &expression)
    {
        return {expression.node(), Mode::Ascending};
    }
    template <typename T> static OrderingTerm desc(const Expression<T> &expression)
    {
        return {expression.node(), Mode::Descending};
    }

    void write(SqlBuilder &sql) const;
    const NodePtr &expression() const { return m_expression; }
    Mode mode() const { return m_mode; }

private:
    NodePtr m_expression;
    Mode m_mode;
};

// The LIKE pattern of the texts holding `text` literally (its %, _ and backslashes escaped by
// a backslash, the ESCAPE character); none for a text holding a NUL, at which LIKE would end
// the pattern (instr() compares the whole text).
std::optional<QString> containingPattern(const QString &text);

namespace detail {
NodePtr bound(SqlValue value);
NodePtr binary(NodePtr left, QString op, NodePtr right);
NodePtr postfix(NodePtr operand, QString op);
NodePtr function(QString name, NodePtr argument);
NodePtr inList(NodePtr operand, SqlValues values, bool negated);
NodePtr sqlText(QString text, QSet<QString> tables);
NodePtr inQuery(NodePtr operand, NodePtr query, bool negated);
NodePtr notOf(NodePtr operand);
NodePtr countAll();
NodePtr containment(NodePtr operand, const QString &text);
NodePtr unindexed(NodePtr operand);
} // namespace detail

// A typed SQL expression: a column, a bound value, or something made of them. T is the
// member type it reads as (QString, qint64, double, bool, QDateTime).
template <typename T> class Expression
{
public:
    explicit Expression(NodePtr node) : m_node(std::move(node)) { }
    const NodePtr &node() const { return m_node; }

    Condition equals(const T &value) const { return compare("=", value); }
    Condition equals(const Expression &other) const { return compare("=", other); }
    Condition notEquals(const T &value) const { return compare("<>", value); }
    Condition notEquals(const Expression &other) const { return compare("<>", other); }
    Condition isSmallerThan(const T &value) const { return compare("<", value); }
    Condition isSmallerThan(const Expression &other) const { return compare("<", other); }
    Condition isSmallerOrEqual(const T &value) const { return compare("<=", value); }
    Condition isSmallerOrEqual(const Expression &other) const { return compare("<=", other); }
    Condition isBiggerThan(const T &value) const { return compare(">", value); }
    Condition isBiggerThan(const Expression &other) const { return compare(">", other); }
    Condition isBiggerOrEqual(const T &value) const { return compare(">=", value); }
    Condition isBiggerOrEqual(const Expression &other) const { return compare(">=", other); }

    Condition isIn(const QList<T> &values) const { return Condition(detail::inList(m_node, toValues(values), false)); }
    Condition isNotIn(const QList<T> &values) const
    {
        return Condition(detail::inList(m_node, toValues(values), true));
    }
    Condition isInQuery(const SubQuery &query) const { return Condition(detail::inQuery(m_node, query.node(), false)); }
    Condition isNotInQuery(const SubQuery &query) const
    {
        return Condition(detail::inQuery(m_node, query.node(), true));
    }

    Condition isNull() const { return Condition(detail::postfix(m_node, QStringLiteral(" IS NULL"))); }
    Condition isNotNull() const { return Condition(detail::postfix(m_node, QStringLiteral(" IS NOT NULL"))); }

    // Text: substring containment (ASCII letters in either case; the text is matched
    // literally and whole, % _ and NUL included), LIKE patterns, lower-casing.
    Condition contains(const QString &text) const requires std::is_same_v<T, QString>
    {
        return Condition(detail::containment(m_node, text));
    }
    Condition like(const QString &pattern) const requires std::is_same_v<T, QString>
    {
        return Condition(detail::binary(m_node, QStringLiteral(" LIKE "), detail::bound(pattern)));
    }
    Expression lower() const requires std::is_same_v<T, QString>
    {
        return Expression(detail::function(QStringLiteral("lower"), m_node));
    }

    // Aggregates for expression selects.
    Expression<qint64> count() const { return Expression<qint64>(detail::function(QStringLiteral("COUNT"), m_node)); }
    Expression<T> sum() const requires(std::is_same_v<T, double> || std::is_same_v<T, qint64>)
    {
        return Expression<T>(detail::function(QStringLiteral("SUM"), m_node));
    }

    // The same value with no index to serve it (SQLite's unary +), for a term through which
    // the planner would walk an index and look every row up where a scan costs less.
    Expression unindexed() const { return Expression(detail::unindexed(m_node)); }

    OrderingTerm asc() const { return OrderingTerm::asc(*this); }
    OrderingTerm desc() const { return OrderingTerm::desc(*this); }

private:
    Condition compare(const char *op, const T &value) const;
    Condition compare(const char *op, const Expression &other) const;
    static SqlValues toValues(const QList<T> &values)
    {
        SqlValues out;
        out.reserve(values.size());
        for (const T &value : values)
            out.append(toSqlValue(value));
        return out;
    }

    NodePtr m_node;
};

inline Condition operator&&(const Condition &left, const Condition &right)
{
    return Condition(detail::binary(left.node(), QStringLiteral(" AND "), right.node()));
}
inline Condition operator||(const Condition &left, const Condition &right)
{
    return Condition(detail::binary(left.node(), QStringLiteral(" OR "), right.node()));
}
inline Condition operator!(const Condition &operand)
{
    return Condition(detail::notOf(operand.node()));
}

// A bound value as an expression, for comparisons with a value on the left.
template <typename T> Expression<T> variable(const T &value)
{
    return Expression<T>(detail::bound(toSqlValue(value)));
}

// The rows at or after the row whose values of the ordering terms `order` are `key` (one
// value a term), in that order: where a page continues a list without an offset, so it
// costs what the first page costs however deep it lies. The order's last term must tell
// every row apart (end it on the rowid); with an index on its leading term the planner
// starts the walk at the key.
Condition orderedFrom(const QList<OrderingTerm> &order, const SqlValues &key);

// COUNT(*) of the rows an expression select reads.
inline Expression<qint64> countAll()
{
    return Expression<qint64>(detail::countAll());
}

template <typename T> Condition Expression<T>::compare(const char *op, const T &value) const
{
    return compare(op, Expression(detail::bound(toSqlValue(value))));
}

template <typename T> Condition Expression<T>::compare(const char *op, const Expression &other) const
{
    return Condition(detail::binary(
        m_node, QString(QLatin1Char(' ')).append(QLatin1StringView(op)).append(QLatin1Char(' ')), other.node()));
}

} // namespace db
