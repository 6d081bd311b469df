#pragma once

#include <QString>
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

struct Page
{
    QList<QVariantMap> rows;
    bool complete = false; // no rows beyond these
};
// The headers newest first (ties: newest stored first), at most `limit`, of `status` when not empty, whose
// number contains `search` when not empty.
Page headers(db::Connection &connection, const DocumentKind &kind, const QString &status, const QString &search,
             int limit);
// Those of the headers `ids` that the same list holds, in any order.
QList<QVariantMap> some(db::Connection &connection, const DocumentKind &kind, const QString &status,
                        const QString &search, const QStringList &ids);

} // namespace documentrows
