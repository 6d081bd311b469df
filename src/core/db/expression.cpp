/*
 * Turns conditions and orderings into SQL text with bound values. The factories in `detail` build
 * immutable nodes that share their operands; write() walks the tree and streams text and
 * parameters into one SqlBuilder, so a node that stands twice in a condition writes its SQL and
 * binds its values twice. Table names enter through SqlTextNode, and the compound nodes that
 * override collectTables() pass them on. orderedFrom() composes the same nodes into the condition
 * that continues a sorted list from a given row, asking canBeNull() whether NULL rows need a test
 * of their own.
 */
#include "core/db/expression.h"

#include <optional>

namespace db {

namespace {

class BoundNode final : public ExpressionNode
{
public:
    explicit BoundNode(SqlValue value) : m_value(std::move(value)) { }
    void write(SqlBuilder &sql) const override { sql.parameter(m_value); }

private:
    SqlValue m_value;
};

// Every compound is parenthesised, so no precedence rule of SQL can regroup it.
class BinaryNode final : public ExpressionNode
{
public:
    BinaryNode(NodePtr left, QString op, NodePtr right) :
        m_left(std::move(left)),
        m_op(std::move(op)),
        m_right(std::move(right))
    {
    }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(");
        m_left->write(sql);
        // The operator is written as given, so callers include its spaces: " AND ", not "AND".
        sql << m_op;
        m_right->write(sql);
        sql << QLatin1StringView(")");
    }
    void collectTables(QSet<QString> &tables) const override
    {
        m_left->collectTables(tables);
        m_right->collectTables(tables);
    }

private:
    NodePtr m_left;
    QString m_op;
    NodePtr m_right;
};

class PostfixNode final : public ExpressionNode
{
public:
    PostfixNode(NodePtr operand, QString op) : m_operand(std::move(operand)), m_op(std::move(op)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(");
        m_operand->write(sql);
        sql << m_op << QLatin1StringView(")");
    }

private:
    NodePtr m_operand;
    QString m_op;
};

class FunctionNode final : public ExpressionNode
{
public:
    FunctionNode(QString name, NodePtr argument) : m_name(std::move(name)), m_argument(std::move(argument)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << m_name << QLatin1StringView("(");
        // No argument stands for the star: COUNT(*) counts every row, while COUNT of a column
        // leaves out its NULLs.
        if (m_argument)
            m_argument->write(sql);
        else
            sql << QLatin1StringView("*");
        sql << QLatin1StringView(")");
    }

private:
    QString m_name;
    NodePtr m_argument;
};

// Writes the values without parentheses, which InNode adds. An empty list writes nothing, and
// SQLite accepts the result: IN () is false for every row and NOT IN () is true.
class ValueListNode final : public ExpressionNode
{
public:
    explicit ValueListNode(SqlValues values) : m_values(std::move(values)) { }
    void write(SqlBuilder &sql) const override
    {
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            if (i > 0)
                sql << QLatin1StringView(", ");
            sql.parameter(m_values.at(i));
        }
    }

private:
    SqlValues m_values;
};

// operand IN (a list of values or a sub-select)
class InNode final : public ExpressionNode
{
public:
    InNode(NodePtr operand, NodePtr list, bool negated) :
        m_operand(std::move(operand)),
        m_list(std::move(list)),
        m_negated(negated)
    {
    }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(");
        m_operand->write(sql);
        sql << (m_negated ? QLatin1StringView(" NOT IN (") : QLatin1StringView(" IN ("));
        m_list->write(sql);
        sql << QLatin1StringView("))");
    }
    void collectTables(QSet<QString> &tables) const override
    {
        m_operand->collectTables(tables);
        m_list->collectTables(tables);
    }

private:
    NodePtr m_operand;
    NodePtr m_list;
    bool m_negated;
};

// The text goes out verbatim with nothing bound. Its tables are not parsed from it, so whoever
// creates the node has to name them.
class SqlTextNode final : public ExpressionNode
{
public:
    SqlTextNode(QString text, QSet<QString> tables) : m_text(std::move(text)), m_tables(std::move(tables)) { }
    void write(SqlBuilder &sql) const override { sql << m_text; }
    void collectTables(QSet<QString> &tables) const override { tables += m_tables; }

private:
    QString m_text;
    QSet<QString> m_tables;
};

// `open` operand `)`: NOT, and SQLite's unary + (the operand's value, through which no
// index is walked). Either is NULL exactly when its operand is.
class PrefixNode final : public ExpressionNode
{
public:
    // `open` must leave one parenthesis open, as write() adds the closing one: "(NOT " gives (NOT
    // x) and "+(" gives +(x). The view does not own its characters, so they must outlive the node,
    // as a literal does.
    PrefixNode(QLatin1StringView open, NodePtr operand) : m_open(open), m_operand(std::move(operand)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << m_open;
        m_operand->write(sql);
        sql << QLatin1StringView(")");
    }
    void collectTables(QSet<QString> &tables) const override { m_operand->collectTables(tables); }
    // Passing on the operand's answer spares orderedFrom() an IS NULL test for an unindexed NOT
    // NULL column.
    bool canBeNull() const override { return m_operand->canBeNull(); }

private:
    QLatin1StringView m_open;
    NodePtr m_operand;
};

class LikeNode final : public ExpressionNode
{
public:
    LikeNode(NodePtr operand, SqlValue pattern) : m_operand(std::move(operand)), m_pattern(std::move(pattern)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(");
        m_operand->write(sql);
        sql << QLatin1StringView(" LIKE ");
        sql.parameter(m_pattern);
        // The C++ literal yields ESCAPE '\', the character containingPattern() puts before %, _
        // and itself; LIKE in SQLite has no escape character unless one is named.
        sql << QLatin1StringView(" ESCAPE '\\')");
    }

    void collectTables(QSet<QString> &tables) const override { m_operand->collectTables(tables); }

private:
    NodePtr m_operand;
    SqlValue m_pattern;
};

// operand holds text, compared whole (NULs included), ASCII letters in either case.
class InstrNode final : public ExpressionNode
{
public:
    InstrNode(NodePtr operand, QString text) : m_operand(std::move(operand)), m_text(std::move(text)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(instr(lower(");
        m_operand->write(sql);
        sql << QLatin1StringView("), lower(");
        sql.parameter(m_text);
        // instr() counts positions from 1 and returns 0 when the text is absent. It is
        // case-sensitive itself, hence lower() on both sides.
        sql << QLatin1StringView(")) > 0)");
    }
    void collectTables(QSet<QString> &tables) const override { m_operand->collectTables(tables); }

private:
    NodePtr m_operand;
    QString m_text;
};

// A condition, or none for one that every row meets.
using Bound = std::optional<Condition>;

// AND, with none read as true: if one side is absent the other is the whole condition, and two
// absent sides stay absent.
Bound both(const Bound &a, const Bound &b)
{
    return !a ? b : !b ? a : Bound(*a && *b);
}

// OR under the same reading: every row meets an absent side, so the whole becomes absent too.
Bound either(const Bound &a, const Bound &b)
{
    return a && b ? Bound(*a || *b) : std::nullopt;
}

Condition compared(const NodePtr &term, const char *op, const SqlValue &value)
{
    return Condition(detail::binary(term, QString::fromLatin1(op), detail::bound(value)));
}

} // namespace

// For a ASC, b ASC and the key (5, 7), the last term gives b >= 7 and the first wraps it as a >= 5
// AND (a > 5 OR b >= 7). The leading a >= 5 also stands as a plain AND term, which SQLite can use
// as an index range, unlike the OR.
Condition orderedFrom(const QList<OrderingTerm> &order, const SqlValues &key)
{
    // Terms and key values pair by position, and the checks vanish in builds without assertions,
    // so the caller must keep the sizes equal.
    Q_ASSERT(order.size() == key.size() && !order.isEmpty());
    // SQLite sorts NULL first: ascending it comes before every value, descending after.
    // From the last term back: a row lies at or after the key when its term i lies after
    // key i, or equals it and the later terms let it on.
    Bound later;
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        const NodePtr &term = order.at(i).expression();
        const bool ascending = order.at(i).mode() == OrderingTerm::Mode::Ascending;
        const SqlValue &value = key.at(i);
        const bool last = i == order.size() - 1;
        Bound atOrAfter;
        Bound after;
        if (isNull(value)) {
            const Condition isNullTerm(detail::postfix(term, QStringLiteral(" IS NULL")));
            if (!ascending) {
                // Nothing sorts after NULL: only the NULLs the later terms let on.
                later = last ? Bound(isNullTerm) : both(isNullTerm, later);
                continue;
            }
            // `atOrAfter` stays none here, because every row lies at or after an ascending NULL.
            // The key (NULL, 7) thus gives a IS NOT NULL OR b >= 7.
            after = Condition(detail::postfix(term, QStringLiteral(" IS NOT NULL")));
        } else {
            atOrAfter = compared(term, ascending ? " >= " : " <= ", value);
            after = compared(term, ascending ? " > " : " < ", value);
            // Comparing NULL with a value yields NULL, which a WHERE rejects, so a descending list
            // would lose the NULL rows at its end. Key 5 on a nullable column therefore gives a <=
            // 5 OR a IS NULL.
            if (!ascending && term->canBeNull()) {
                const Condition isNullTerm(detail::postfix(term, QStringLiteral(" IS NULL")));
                atOrAfter = *atOrAfter || isNullTerm;
                after = *after || isNullTerm;
            }
        }
        later = last ? atOrAfter : both(atOrAfter, either(after, later));
    }
    // No condition remains when, for example, a single ascending term has a NULL key; the bound 1
    // is true for every row.
    return later ? *later : Condition(detail::bound(qint64(1)));
}

// No NULLS FIRST or NULLS LAST is written, so SQLite's default placement holds, the one
// orderedFrom() relies on.
void OrderingTerm::write(SqlBuilder &sql) const
{
    m_expression->write(sql);
    sql << (m_mode == Mode::Ascending ? QLatin1StringView(" ASC") : QLatin1StringView(" DESC"));
}

// The text 5%_a becomes %5\%\_a%. A backslash is escaped as well, or it would act on the character
// after it. An empty text gives %%, which matches every text but not NULL.
std::optional<QString> containingPattern(const QString &text)
{
    if (text.contains(QChar(u'\0')))
        return std::nullopt;
    QString pattern;
    pattern.reserve(text.size() + 2);
    pattern += QLatin1Char('%');
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

namespace detail {

NodePtr bound(SqlValue value)
{
    return std::make_shared<BoundNode>(std::move(value));
}

NodePtr binary(NodePtr left, QString op, NodePtr right)
{
    return std::make_shared<BinaryNode>(std::move(left), std::move(op), std::move(right));
}

NodePtr postfix(NodePtr operand, QString op)
{
    return std::make_shared<PostfixNode>(std::move(operand), std::move(op));
}

NodePtr function(QString name, NodePtr argument)
{
    return std::make_shared<FunctionNode>(std::move(name), std::move(argument));
}

NodePtr inList(NodePtr operand, SqlValues values, bool negated)
{
    return std::make_shared<InNode>(std::move(operand), std::make_shared<ValueListNode>(std::move(values)), negated);
}

NodePtr sqlText(QString text, QSet<QString> tables)
{
    return std::make_shared<SqlTextNode>(std::move(text), std::move(tables));
}

// `query` must come without outer parentheses, as InNode writes them.
NodePtr inQuery(NodePtr operand, NodePtr query, bool negated)
{
    return std::make_shared<InNode>(std::move(operand), std::move(query), negated);
}

NodePtr notOf(NodePtr operand)
{
    return std::make_shared<PrefixNode>(QLatin1StringView("(NOT "), std::move(operand));
}

NodePtr countAll()
{
    return std::make_shared<FunctionNode>(QStringLiteral("COUNT"), nullptr);
}

// The result of containingPattern() picks the node: 5% goes to LIKE as %5\%%, while a text holding
// a NUL goes to instr() unchanged.
NodePtr containment(NodePtr operand, const QString &text)
{
    // Both fold ASCII letters only.
    std::optional<QString> pattern = containingPattern(text);
    if (!pattern)
        return std::make_shared<InstrNode>(std::move(operand), text);
    return std::make_shared<LikeNode>(std::move(operand), std::move(*pattern));
}

NodePtr unindexed(NodePtr operand)
{
    return std::make_shared<PrefixNode>(QLatin1StringView("+("), std::move(operand));
}

} // namespace detail

// The select lands inside the parentheses of an IN, so it must not end in a semicolon. `tables`
// has to list what it reads, since a table left out is not reported by collectTables().
SubQuery SubQuery::ofSql(QString select, QSet<QString> tables)
{
    return SubQuery(detail::sqlText(std::move(select), std::move(tables)));
}

} // namespace db
