#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace db {

// A value as SQLite stores it: NULL, an integer, a real or a text. Everything bound into a
// statement passes through this form (a boolean as 1 or 0, a date-time as whole seconds).
using SqlValue = std::variant<std::monostate, qint64, double, QString>;
using SqlValues = QList<SqlValue>;

inline SqlValue toSqlValue(const QString &value)
{
    return value;
}
inline SqlValue toSqlValue(const char *value)
{
    return QString::fromUtf8(value);
}
inline SqlValue toSqlValue(qint64 value)
{
    return value;
}
inline SqlValue toSqlValue(int value)
{
    return qint64(value);
}
inline SqlValue toSqlValue(double value)
{
    return value;
}
inline SqlValue toSqlValue(bool value)
{
    return qint64(value ? 1 : 0);
}
// Any fraction of a second is dropped: date-times are stored as whole Unix seconds.
inline SqlValue toSqlValue(const QDateTime &value)
{
    return value.toSecsSinceEpoch();
}
inline SqlValue toSqlValue(std::nullopt_t)
{
    return std::monostate{};
}

template <typename T> SqlValue toSqlValue(const std::optional<T> &value)
{
    return value ? toSqlValue(*value) : SqlValue{};
}

// The arguments of a raw statement in their stored forms: db::sqlValues(id, true, someDate).
template <typename... T> SqlValues sqlValues(const T &...values)
{
    return SqlValues{toSqlValue(values)...};
}

inline bool isNull(const SqlValue &value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The value as text for diagnostics ("null" for NULL).
QString sqlValueText(const SqlValue &value);

} // namespace db
