#pragma once

#include "core/db/database_errors.h"
#include "core/db/query_row.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <optional>

// The conversions from a stored value to a member type, written once for both places a
// value comes from: a statement's current row, read by position, and a QueryRow.
namespace db::cells {

// A statement's current row; column i of the reader is result column offset + i.
struct StatementCells
{
    sqlite3_stmt *statement;
    int offset = 0;

    int type(int i) const { return sqlite3_column_type(statement, offset + i); }
    qint64 integer(int i) const { return sqlite3_column_int64(statement, offset + i); }
    double real(int i) const { return sqlite3_column_double(statement, offset + i); }
    QString text(int i) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, offset + i));
        return QString::fromUtf8(data, sqlite3_column_bytes(statement, offset + i));
    }
    // The value in its stored form (a blob read as text).
    SqlValue value(int i) const
    {
        switch (type(i)) {
        case SQLITE_INTEGER:
            return integer(i);
        case SQLITE_FLOAT:
            return real(i);
        case SQLITE_NULL:
            return std::monostate{};
        default:
            return text(i);
        }
    }
};

// A stored value held in a QueryRow.
struct ValueCell
{
    const SqlValue &value;

    int type() const
    {
        switch (value.index()) {
        case 1:
            return SQLITE_INTEGER;
        case 2:
            return SQLITE_FLOAT;
        case 3:
            return SQLITE_TEXT;
        default:
            return SQLITE_NULL;
        }
    }
    qint64 integer() const { return std::get<qint64>(value); }
    double real() const { return std::get<double>(value); }
    const QString &text() const { return std::get<QString>(value); }
};

// Thrown by a conversion that meets a value it cannot take; the caller names the column.
struct Unreadable
{
};

template <typename Cell> QString toText(const Cell &cell)
{
    switch (cell.type()) {
    case SQLITE_INTEGER:
        return QString::number(cell.integer());
    case SQLITE_FLOAT:
        return QString::number(cell.real(), 'g', 15);
    default:
        return cell.text();
    }
}

template <typename Cell> qint64 toInteger(const Cell &cell)
{
    switch (cell.type()) {
    case SQLITE_INTEGER:
        return cell.integer();
    case SQLITE_FLOAT:
        return qint64(cell.real()); // truncated toward zero
    default: {
        bool ok = false;
        const qint64 value = cell.text().trimmed().toLongLong(&ok);
        if (!ok)
            throw Unreadable{};
        return value;
    }
    }
}

template <typename Cell> double toReal(const Cell &cell)
{
    switch (cell.type()) {
    case SQLITE_INTEGER:
        return double(cell.integer());
    case SQLITE_FLOAT:
        return cell.real();
    default: {
        bool ok = false;
        const double value = cell.text().trimmed().toDouble(&ok);
        if (!ok)
            throw Unreadable{};
        return value;
    }
    }
}

template <typename T, typename Cell> T convert(const Cell &cell)
{
    if constexpr (std::is_same_v<T, QString>)
        return toText(cell);
    else if constexpr (std::is_same_v<T, qint64>)
        return toInteger(cell);
    else if constexpr (std::is_same_v<T, double>)
        return toReal(cell);
    else if constexpr (std::is_same_v<T, bool>)
        return cell.type() == SQLITE_FLOAT ? cell.real() != 0 : toInteger(cell) != 0;
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime::fromSecsSinceEpoch(toInteger(cell));
    else
        static_assert(sizeof(T) == 0, "not a member type of a column kind");
}

// Column i of a statement as T; nullopt for NULL.
template <typename T> std::optional<T> readAt(const StatementCells &cells, int i)
{
    struct Cell
    {
        const StatementCells &cells;
        int i;
        int type() const { return cells.type(i); }
        qint64 integer() const { return cells.integer(i); }
        double real() const { return cells.real(i); }
        QString text() const { return cells.text(i); }
    } cell{cells, i};
    if (cell.type() == SQLITE_NULL)
        return std::nullopt;
    return convert<T>(cell);
}

template <typename T> std::optional<T> readValue(const SqlValue &value)
{
    const ValueCell cell{value};
    if (cell.type() == SQLITE_NULL)
        return std::nullopt;
    return convert<T>(cell);
}

} // namespace db::cells

namespace db {

template <typename T> std::optional<T> QueryRow::readNullable(const QString &label) const
{
    const int index = indexOf(label);
    if (index < 0)
        throw RowReadException(QString(), label);
    try {
        return cells::readValue<T>(m_values.at(index));
    } catch (const cells::Unreadable &) {
        throw RowReadException(QString(), label);
    }
}

template <typename T> T QueryRow::read(const QString &label) const
{
    std::optional<T> value = readNullable<T>(label);
    if (!value)
        throw RowReadException(QString(), label);
    return *std::move(value);
}

} // namespace db
