#pragma once

#include "core/db/sql_value.h"

#include <QString>

#include <optional>

#include <string_view>

namespace db {

struct QueryFilter;

// The page a select of whole rows of one table reads, while it writes its condition: a
// condition that picks its plan when the statement is built may read the page's first rows
// itself (see TrigramIndex::search).
struct PageRead
{
    std::string_view table;
    const QueryFilter *filter;
};

// Collects the text of one statement and the values bound to its placeholders, in order.
// Values only ever reach the statement as bound parameters; names come only from code.
class SqlBuilder
{
public:
    SqlBuilder &operator<<(QLatin1StringView text)
    {
        m_sql += text;
        return *this;
    }
    SqlBuilder &operator<<(const QString &text)
    {
        m_sql += text;
        return *this;
    }

    // A name in double quotes. Names are identifiers written in the code, never input.
    SqlBuilder &name(std::string_view identifier);
    // A placeholder and the value bound to it.
    SqlBuilder &parameter(SqlValue value);
    // ` WHERE "column" = ?` with the value bound.
    SqlBuilder &whereEquals(std::string_view column, SqlValue value);

    // Set while the condition of a select of whole rows is written (statements.h).
    const PageRead *page() const { return m_page ? &*m_page : nullptr; }
    void setPage(std::optional<PageRead> page) { m_page = page; }
    // A statement that plans another writes each plan-picking condition as its plain test.
    bool plainConditions() const { return m_plainConditions; }
    void setPlainConditions(bool plain) { m_plainConditions = plain; }

    const QString &sql() const { return m_sql; }
    const SqlValues &arguments() const { return m_arguments; }
    QString takeSql() { return std::move(m_sql); }
    SqlValues takeArguments() { return std::move(m_arguments); }

private:
    QString m_sql;
    SqlValues m_arguments;
    std::optional<PageRead> m_page;
    bool m_plainConditions = false;
};

QString quotedName(std::string_view identifier);

} // namespace db
