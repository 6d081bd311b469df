#pragma once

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

std::optional<QVariantMap> header(db::Connection &connection, const DocumentKind &kind, const QString &id);
// In stored order.
QVariantList lines(db::Connection &connection, const DocumentKind &kind, const QString &id);

// A list's rows as read: each row its values in the columns' order, the columns' member names
// held once (a map per row would cost more than the read itself; the view asks for the rows
// it shows).
struct Rows
{
    QStringList members;
    QList<QVariantList> values;

    // `row` under its columns' member names.
    QVariantMap map(const QVariantList &row) const;
    // The place of `member` in a row; -1 when no column has that name.
    qsizetype column(const QString &member) const;
};

struct Page
{
    Rows rows;
    bool complete = false; // no rows beyond these
};
// The headers newest first (ties: newest stored first), at most `limit`, of `status` when not empty, whose
// number contains `search` when not empty.
Page headers(db::Connection &connection, const DocumentKind &kind, const QString &status, const QString &search,
             int limit);
// Those of the headers `ids` that the same list holds, in any order.
Rows some(db::Connection &connection, const DocumentKind &kind, const QString &status, const QString &search,
          const QStringList &ids);

} // namespace documentrows
