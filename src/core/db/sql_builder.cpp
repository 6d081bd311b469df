/*
 * Grows a statement's text and its argument list side by side: names are quoted into the text,
 * while a value leaves only a question mark there and goes to the list.
 */
#include "core/db/sql_builder.h"

namespace db {

QString quotedName(std::string_view identifier)
{
    // Identifiers come from the code; doubling quotes keeps even a mistaken one inert.
    QString name = QString::fromLatin1(identifier.data(), qsizetype(identifier.size()));
    // A name such as a"b comes out as "a""b", which SQLite reads as one identifier.
    name.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

SqlBuilder &SqlBuilder::name(std::string_view identifier)
{
    m_sql += quotedName(identifier);
    return *this;
}

SqlBuilder &SqlBuilder::parameter(SqlValue value)
{
    // Mark and value are added together because SQLite numbers plain question marks from left to
    // right.
    m_sql += QLatin1Char('?');
    m_arguments.append(std::move(value));
    return *this;
}

SqlBuilder &SqlBuilder::whereEquals(std::string_view column, SqlValue value)
{
    m_sql += QLatin1StringView(" WHERE ");
    name(column);
    m_sql += QLatin1StringView(" = ");
    return parameter(std::move(value));
}

QString sqlValueText(const SqlValue &value)
{
    return std::visit(
        [](const auto &v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return QStringLiteral("null");
            else if constexpr (std::is_same_v<V, QString>)
                return v;
            else
                return QString::number(v);
        },
        value);
}

} // namespace db
