#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace db {

// The six kinds of column. The kind fixes the SQL type, the member type and the stored form.
enum class ColumnKind { Text, Integer, Real, Boolean, DateTime, IntegerKey };

// The tokens a column list names its kinds, nullability and defaults with.
namespace column {

struct text
{
    using type = QString;
    static constexpr ColumnKind kind = ColumnKind::Text;
};
struct integer
{
    using type = qint64;
    static constexpr ColumnKind kind = ColumnKind::Integer;
};
struct real
{
    using type = double;
    static constexpr ColumnKind kind = ColumnKind::Real;
};
struct boolean
{
    using type = bool;
    static constexpr ColumnKind kind = ColumnKind::Boolean;
};
struct dateTime
{
    using type = QDateTime;
    static constexpr ColumnKind kind = ColumnKind::DateTime;
};
struct integerKey
{
    using type = qint64;
    static constexpr ColumnKind kind = ColumnKind::IntegerKey;
};

struct notNull
{
    static constexpr bool isNullable = false;
};
struct nullable
{
    static constexpr bool isNullable = true;
};

enum class DefaultKind { None, Constant, Now };

// A column default as written into the table's SQL.
struct Default
{
    DefaultKind kind = DefaultKind::None;
    ColumnKind valueKind = ColumnKind::Text;
    std::string_view text;
    qint64 integer = 0;
    double real = 0;
};

struct NoDefault : Default
{
};
struct NowDefault : Default
{
    constexpr NowDefault() : Default{DefaultKind::Now, ColumnKind::DateTime, {}, 0, 0} { }
};
struct ConstantDefault : Default
{
};

// The insert time as well, for a column that no writer ever gives: it is left out of the
// insert form, so every row takes the default.
struct InsertTimeDefault : NowDefault
{
};

inline constexpr NoDefault noDefault{};
inline constexpr NowDefault now{};
inline constexpr InsertTimeDefault insertTime{};

constexpr ConstantDefault constant(bool value)
{
    return {{DefaultKind::Constant, ColumnKind::Boolean, {}, value ? 1 : 0, 0}};
}
constexpr ConstantDefault constant(int value)
{
    return {{DefaultKind::Constant, ColumnKind::Integer, {}, value, 0}};
}
constexpr ConstantDefault constant(double value)
{
    return {{DefaultKind::Constant, ColumnKind::Real, {}, 0, value}};
}
constexpr ConstantDefault constant(const char *value)
{
    return {{DefaultKind::Constant, ColumnKind::Text, value, 0, 0}};
}

} // namespace column

// Everything the table's SQL and the generic row machinery need to know of one column.
struct ColumnInfo
{
    std::string_view member; // lower camel case, as in the row and partial-row types
    std::string_view name;   // the SQL name, lower snake case
    ColumnKind kind;
    bool nullable;
    column::Default defaultValue;

    constexpr bool hasDefault() const { return defaultValue.kind != column::DefaultKind::None; }
    // Required on insert: NOT NULL, no default, not assigned by SQLite.
    constexpr bool required() const { return !nullable && !hasDefault() && kind != ColumnKind::IntegerKey; }

    QString memberName() const { return QString::fromLatin1(member.data(), qsizetype(member.size())); }
    QString sqlName() const { return QString::fromLatin1(name.data(), qsizetype(name.size())); }
};

// The member type of a row: the kind's type, optional for a nullable column.
template <typename Kind, typename Nullability>
using RowMember = std::conditional_t<Nullability::isNullable, std::optional<typename Kind::type>, typename Kind::type>;

} // namespace db

namespace db {

template <typename T> class Value;
template <typename T> class Required;
template <typename T> class NotInInsertForm;

// The member type of the insert form: Required for a required member, NotInInsertForm for
// what SQLite assigns (the integer key, an `insertTime` column), else a Value.
template <typename Kind, typename Nullability, typename DefaultType>
using InsertMember = std::conditional_t<
    Kind::kind == ColumnKind::IntegerKey || std::is_same_v<DefaultType, const column::InsertTimeDefault>,
    NotInInsertForm<typename Kind::type>,
    std::conditional_t<!Nullability::isNullable && std::is_same_v<DefaultType, const column::NoDefault>,
                       Required<typename Kind::type>, Value<typename Kind::type>>>;

// Each default suits its column: a constant of the column's kind, now only on date-times.
template <std::size_t N> constexpr bool validColumns(const std::array<ColumnInfo, N> &columns)
{
    for (const ColumnInfo &column : columns) {
        const column::Default &d = column.defaultValue;
        if (d.kind == column::DefaultKind::Now && column.kind != ColumnKind::DateTime)
            return false;
        if (d.kind == column::DefaultKind::Constant && d.valueKind != column.kind)
            return false;
    }
    return true;
}

} // namespace db
