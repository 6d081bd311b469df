#pragma once

#include <QHash>
#include <QString>

#include <utility>

namespace db {
class Connection;
}

// The name a take's line shows: its product's name in the screen's language (DisplayName), as
// a sale's line shows it, where the product has an Arabic name; else the name the line stored
// (a product without an Arabic name, or gone). The stored name stays as it is: the server and
// the stored files rely on it.
class ItemNames
{
public:
    // Both names of the take's products that have an Arabic name, read in one statement
    // (a take may hold every product).
    static ItemNames read(db::Connection &connection, const QString &takeId);

    QString of(const QString &productId, const QString &storedName, bool rightToLeft) const;

private:
    // Name and Arabic name, by product id.
    QHash<QString, std::pair<QString, QString>> m_names;
};
