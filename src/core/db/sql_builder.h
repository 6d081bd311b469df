#pragma once

#include "core/db/sql_value.h"

#include <QString>

#include <string_view>

namespace db {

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

    const QString &sql() const { return m_sql; }
    const SqlValues &arguments() const { return m_arguments; }
    QString takeSql() { return std::move(m_sql); }
    SqlValues takeArguments() { return std::move(m_arguments); }

private:
    QString m_sql;
    SqlValues m_arguments;
};

QString quotedName(std::string_view identifier);

} // namespace db
