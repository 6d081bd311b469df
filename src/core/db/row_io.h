#pragma once

#include "core/db/cell_reader.h"
#include "core/db/column_kind.h"
#include "core/db/database_errors.h"
#include "core/db/query_row.h"
#include "core/db/sql_value.h"
#include "core/db/value.h"

#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <sqlite3.h>

#include <tuple>
#include <utility>

// The generic machinery of the row and partial-row types, written once for every table:
// reading, binding, the insert check, text forms, hashing. Row and partial-row types list
// their members through memberPointers(), in column order, beside Schema::columns.
namespace db {

// The member pointers of a row or partial-row type in column order, after a leading nullptr
// (the table declaration writes a comma before each). Far cheaper to compile than a std::tuple
// of them, which every file that declares a table would instantiate.
template <auto... Members> struct MemberList
{
};

namespace detail {

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename M> struct Unwrapped
{
    using type = M;
};
template <typename T> struct Unwrapped<std::optional<T>>
{
    using type = T;
};

// Calls f(integral_constant index, member pointer) for each member, in column order.
template <typename F, auto... Members> constexpr void forEachListed(MemberList<nullptr, Members...>, F &f)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (f(std::integral_constant<int, int(I)>{}, Members), ...);
    }
    (std::index_sequence_for<decltype(Members)...>{});
}

template <typename Class, typename F> constexpr void forEachMember(F &&f)
{
    forEachListed(Class::memberPointers(), f);
}

QString labelOf(const QString &prefix, const ColumnInfo &column);
QString tableNameOf(std::string_view name);

template <typename T> QString memberText(const T &value)
{
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_same_v<T, QDateTime>)
        return value.toUTC().toString(Qt::ISODate);
    else if constexpr (std::is_same_v<T, double>)
        return QString::number(value, 'g', 17);
    else
        return QString::number(value);
}

template <typename T> QString memberText(const std::optional<T> &value)
{
    return value ? memberText(*value) : QStringLiteral("null");
}

template <typename T> QVariant memberVariant(const T &value)
{
    if constexpr (std::is_same_v<T, qint64>)
        return QVariant::fromValue(qlonglong(value));
    else
        return QVariant::fromValue(value);
}

template <typename T> QVariant memberVariant(const std::optional<T> &value)
{
    return value ? memberVariant(*value) : QVariant();
}

inline int bindOne(sqlite3_stmt *statement, int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}
inline int bindOne(sqlite3_stmt *statement, int index, qint64 value)
{
    return sqlite3_bind_int64(statement, index, value);
}
inline int bindOne(sqlite3_stmt *statement, int index, double value)
{
    return sqlite3_bind_double(statement, index, value);
}
inline int bindOne(sqlite3_stmt *statement, int index, bool value)
{
    return sqlite3_bind_int(statement, index, value ? 1 : 0);
}
inline int bindOne(sqlite3_stmt *statement, int index, const QDateTime &value)
{
    return sqlite3_bind_int64(statement, index, value.toSecsSinceEpoch());
}

} // namespace detail

// Reads the statement's current row, whose columns from `offset` on are Row's columns in order.
template <typename Row> Row readRow(sqlite3_stmt *statement, int offset = 0)
{
    const cells::StatementCells source{statement, offset};
    Row row;
    detail::forEachMember<Row>([&](auto index, auto member) {
        constexpr int i = decltype(index)::value;
        using M = std::remove_cvref_t<decltype(row.*member)>;
        using T = typename detail::Unwrapped<M>::type;
        const ColumnInfo &column = Row::Schema::columns[i];
        try {
            std::optional<T> value = cells::readAt<T>(source, i);
            if constexpr (detail::IsOptional<M>::value) {
                row.*member = std::move(value);
            } else {
                if (!value)
                    throw RowReadException(detail::tableNameOf(Row::Schema::name), column.sqlName());
                row.*member = *std::move(value);
            }
        } catch (const cells::Unreadable &) {
            throw RowReadException(detail::tableNameOf(Row::Schema::name), column.sqlName());
        }
    });
    return row;
}

// Reads a row of a result by label: prefix + "." + column name, or the bare name.
template <typename Row> Row readRowFromLabels(const QueryRow &result, const QString &prefix)
{
    Row row;
    detail::forEachMember<Row>([&](auto index, auto member) {
        constexpr int i = decltype(index)::value;
        using M = std::remove_cvref_t<decltype(row.*member)>;
        using T = typename detail::Unwrapped<M>::type;
        const QString label = detail::labelOf(prefix, Row::Schema::columns[i]);
        if constexpr (detail::IsOptional<M>::value)
            row.*member = result.readNullable<T>(label);
        else
            row.*member = result.read<T>(label);
    });
    return row;
}

// The insert check: a present null in a NOT NULL column, and (when inserting) a missing
// required member, are recorded in column order; any record refuses the write.
template <typename Companion> void checkPartialRow(const Companion &companion, bool inserting)
{
    QList<InvalidDataException::Offence> offences;
    detail::forEachMember<Companion>([&](auto index, auto member) {
        const ColumnInfo &column = Companion::Schema::columns[decltype(index)::value];
        const auto &value = companion.*member;
        if (value.isNull() && !column.nullable)
            offences.append({column.memberName(), QStringLiteral("must not be null")});
        else if (value.isAbsent() && inserting && column.required())
            offences.append({column.memberName(), QStringLiteral("is required")});
    });
    if (!offences.isEmpty())
        throw InvalidDataException(detail::tableNameOf(Companion::Schema::name), std::move(offences));
}

// One bit per present member, in column order.
template <typename Companion> quint64 presentMask(const Companion &companion)
{
    static_assert(Companion::Schema::columnCount <= 64);
    quint64 mask = 0;
    detail::forEachMember<Companion>([&](auto index, auto member) {
        if ((companion.*member).isPresent())
            mask |= quint64(1) << decltype(index)::value;
    });
    return mask;
}

// Binds the present members to placeholders first, first + 1, ...; returns the next index.
template <typename Companion>
int bindPresent(sqlite3_stmt *statement, const Companion &companion, int first, QString *failedColumn)
{
    int next = first;
    detail::forEachMember<Companion>([&](auto index, auto member) {
        const auto &value = companion.*member;
        if (!value.isPresent() || (failedColumn && !failedColumn->isEmpty()))
            return;
        const int rc =
            value.hasValue() ? detail::bindOne(statement, next, value.value()) : sqlite3_bind_null(statement, next);
        if (rc != SQLITE_OK && failedColumn)
            *failedColumn = Companion::Schema::columns[decltype(index)::value].sqlName();
        ++next;
    });
    return next;
}

// The partial row as the set of columns to write: SQL name and stored value, in column order.
template <typename Companion> QList<std::pair<QString, SqlValue>> columnSet(const Companion &companion)
{
    QList<std::pair<QString, SqlValue>> set;
    detail::forEachMember<Companion>([&](auto index, auto member) {
        const auto &value = companion.*member;
        if (value.isPresent())
            set.append({Companion::Schema::columns[decltype(index)::value].sqlName(), toSqlValue(value.optional())});
    });
    return set;
}

namespace detail {
// "Type(member: text, member: text, ...)" in column order.
template <typename Class, typename MemberText> QString textForm(const Class &object, MemberText &&memberText)
{
    QString text = QLatin1StringView(Class::typeName) + QLatin1Char('(');
    forEachMember<Class>([&](auto index, auto member) {
        if (decltype(index)::value > 0)
            text += QLatin1StringView(", ");
        text += Class::Schema::columns[decltype(index)::value].memberName() + QLatin1StringView(": ")
            + memberText(object.*member);
    });
    return text + QLatin1Char(')');
}
} // namespace detail

// "Product(id: p1, serverId: null, ...)".
template <typename Row> QString rowText(const Row &row)
{
    return detail::textForm(row, [](const auto &value) { return detail::memberText(value); });
}

// "ProductsCompanion(id: p1, serverId: <absent>, ...)".
template <typename Companion> QString companionText(const Companion &companion)
{
    return detail::textForm(companion, [](const auto &value) {
        return value.isAbsent() ? QStringLiteral("<absent>") : detail::memberText(value.optional());
    });
}

template <typename Row> size_t rowHash(const Row &row, size_t seed)
{
    QtPrivate::QHashCombine combine;
    detail::forEachMember<Row>([&](auto, auto member) {
        const auto &value = row.*member;
        if constexpr (detail::IsOptional<std::remove_cvref_t<decltype(value)>>::value)
            seed = value ? combine(seed, *value) : combine(seed, 0x6e756c6c);
        else
            seed = combine(seed, value);
    });
    return seed;
}

// The members as QVariants in column order (null for a null member), for list models.
template <typename Row> QVariantList rowVariants(const Row &row)
{
    QVariantList values;
    values.reserve(Row::Schema::columnCount);
    detail::forEachMember<Row>([&](auto, auto member) { values.append(detail::memberVariant(row.*member)); });
    return values;
}

// Column i of a statement's row as rowVariants() gives the member of column `info` of
// `table`: the value of its kind, null for NULL. Throws RowReadException where readRow() would.
QVariant variantAt(const cells::StatementCells &cells, int i, std::string_view table, const ColumnInfo &info);

// The members as QVariants by member name (`sellingPrice`), for QML.
template <typename Row> QVariantMap rowVariantMap(const Row &row)
{
    QVariantMap map;
    detail::forEachMember<Row>([&](auto index, auto member) {
        map.insert(Row::Schema::columns[decltype(index)::value].memberName(), detail::memberVariant(row.*member));
    });
    return map;
}

} // namespace db
