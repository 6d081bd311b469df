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

// A row of a list as read: its numbers, dates and nulls as values, its texts as the stored
// bytes in one buffer, made strings only when asked (a view asks for the few rows it shows;
// a string per text of every row read would cost more than the read itself).
class Row
{
public:
    // The texts of the first this many columns are kept as bytes, of later ones as strings.
    static constexpr qsizetype textColumns = 64;

    // Room for `columns` values whose texts take `textBytes` bytes in all.
    Row(qsizetype columns, qsizetype textBytes);
    void append(QVariant value);
    // Within the bytes given at the start (those of the texts of the first textColumns).
    void appendText(std::string_view utf8);

    qsizetype size() const { return m_cells.size(); }
    // The value of column `column` (a text as a string); invalid outside the row.
    QVariant value(qsizetype column) const;

    bool operator==(const Row &) const = default;

private:
    // A text's cell holds where its bytes lie in m_texts: (start << 32) | size.
    QVariantList m_cells;
    QByteArray m_texts;
    qsizetype m_textsWritten = 0;
    // One bit per column whose cell is a text's place.
    quint64 m_textCells = 0;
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
};

// A run of a list's headers, each with its id and its values of the lists' order.
struct Keyed
{
    Rows rows;
    QStringList ids;
    QList<db::SqlValues> keys;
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
