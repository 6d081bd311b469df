#pragma once

#include "core/db/sql_value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <string_view>

struct DocumentKind;
namespace db {
class Connection;
}

// The stored rows of any registered document kind as the screen bases show them: each
// column under its member name ("po_number" as "poNumber"), dates as QDateTime.
namespace documentrows {

// A column's member name: "po_number" as "poNumber".
QString memberName(std::string_view column);

// The header, with the document's change the server refused for good: its error text as
// "syncRefusal" and its queue row as "syncRefusalRow" (null when none).
std::optional<QVariantMap> header(db::Connection &connection, const DocumentKind &kind, const QString &id);
// The server's own message on that change, read from a header as above; empty when none.
QString refusalOf(const QVariantMap &header);
// In stored order.
QVariantList lines(db::Connection &connection, const DocumentKind &kind, const QString &id);

// A row of a list as read, in one buffer: a fixed cell per column (a number, a date's whole
// seconds, or where a text's bytes lie), then the texts' bytes; QVariants and strings are
// made only when asked (a view asks for the few rows it shows; a QVariant or a string per
// value of every row read would cost more than the read itself).
class Row
{
public:
    // What a cell holds; a null's cell is all zero.
    enum class Type : quint32 { Null, Integer, Real, Text, Date };

    Row() = default;
    // Room for `columns` null values whose texts take `textBytes` bytes in all.
    Row(qsizetype columns, qsizetype textBytes);
    void setInteger(qsizetype column, qint64 value) { setCell(column, Type::Integer, value); }
    // Whole seconds since the epoch, read as a date-time in UTC.
    void setDate(qsizetype column, qint64 seconds) { setCell(column, Type::Date, seconds); }
    void setReal(qsizetype column, double value);
    // Within the bytes given at the start.
    void setText(qsizetype column, std::string_view utf8);

    qsizetype size() const { return m_columns; }
    // The value of column `column` (a text as a string); invalid outside the row.
    QVariant value(qsizetype column) const;
    // The value of column `column` as stored (a date as its seconds), within the row.
    db::SqlValue stored(qsizetype column) const;

    bool operator==(const Row &) const = default;

private:
    struct Cell
    {
        // The number, the bits of a real, or the place of a text's first byte in m_data.
        qint64 bits;
        Type type;
        quint32 textSize;
    };
    void setCell(qsizetype column, Type type, qint64 bits, quint32 textSize = 0);
    Cell cell(qsizetype column) const;

    QByteArray m_data;
    qsizetype m_columns = 0;
    qsizetype m_textEnd = 0;
};

// A list's rows as read, the columns' member names held once (a map per row would cost more
// than the read itself).
struct Rows
{
    QStringList members;
    QList<Row> values;

    // `row` under its columns' member names.
    QVariantMap map(const Row &row) const;
    // The place of `member` in a row; -1 when no column has that name.
    qsizetype column(const QString &member) const;
    // The stored values of `row`'s columns past the members: its values of the list's order
    // when read by a list.
    db::SqlValues key(const Row &row) const;
};

// A run of a list's headers, each with its id and its values of the lists' order (Rows::key).
struct Keyed
{
    Rows rows;
    QStringList ids;
};
// The headers of `status` when not empty whose number contains `search` when not empty,
// newest first (ties: newest stored first): `limit` of them, from the one whose values of
// that order are `from` on (that one included) when given.
Keyed headers(db::Connection &connection, const DocumentKind &kind, const QString &status, const QString &search,
              const std::optional<db::SqlValues> &from, qint64 limit);
// Those of the headers `ids` that the same list holds, in any order.
Keyed some(db::Connection &connection, const DocumentKind &kind, const QString &status, const QString &search,
           const QStringList &ids);
// Whether header `a` comes before header `b` in the lists' order.
bool before(db::Connection &connection, const DocumentKind &kind, const QString &a, const QString &b);

} // namespace documentrows
