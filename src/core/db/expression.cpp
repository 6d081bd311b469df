#include "core/db/expression.h"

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

class NotNode final : public ExpressionNode
{
public:
    explicit NotNode(NodePtr operand) : m_operand(std::move(operand)) { }
    void write(SqlBuilder &sql) const override
    {
        sql << QLatin1StringView("(NOT ");
        m_operand->write(sql);
        sql << QLatin1StringView(")");
    }
    void collectTables(QSet<QString> &tables) const override { m_operand->collectTables(tables); }

private:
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
        sql << QLatin1StringView(")) > 0)");
    }
    void collectTables(QSet<QString> &tables) const override { m_operand->collectTables(tables); }

private:
    NodePtr m_operand;
    QString m_text;
};

} // namespace

void OrderingTerm::write(SqlBuilder &sql) const
{
    m_expression->write(sql);
    sql << (m_mode == Mode::Ascending ? QLatin1StringView(" ASC") : QLatin1StringView(" DESC"));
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

NodePtr inQuery(NodePtr operand, NodePtr query, bool negated)
{
    return std::make_shared<InNode>(std::move(operand), std::move(query), negated);
}

NodePtr notOf(NodePtr operand)
{
    return std::make_shared<NotNode>(std::move(operand));
}

NodePtr countAll()
{
    return std::make_shared<FunctionNode>(QStringLiteral("COUNT"), nullptr);
}

NodePtr containment(NodePtr operand, const QString &text)
{
    // SQLite's LIKE ends a pattern at a NUL, which would match every row; instr() compares
    // the whole text. Both fold ASCII letters only.
    if (text.contains(QChar(u'\0')))
        return std::make_shared<InstrNode>(std::move(operand), text);
    QString pattern;
    pattern.reserve(text.size() + 2);
    pattern += QLatin1Char('%');
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return std::make_shared<LikeNode>(std::move(operand), std::move(pattern));
}

} // namespace detail
} // namespace db
