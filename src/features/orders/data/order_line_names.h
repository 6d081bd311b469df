#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace orderlinenames {

// A product's name and Arabic name.
struct Names
{
    QString name;
    std::optional<QString> nameAr;
};

// An order line keeps the product name it was sold under, in the language of the screen that
// sold it; that stored name is what the order sends and keeps. Shown, a line follows the
// screen's language where its product has a name and an Arabic name: these are those names
// by product id. A product without an Arabic name, or gone, is left out, so its line shows
// the name it was sold under.
QHash<QString, Names> read(db::Connection &connection, QStringList productIds);

// Both names of the units with these local ids (the units the lines were sold in).
QHash<QString, Names> units(db::Connection &connection, QStringList unitIds);

// The name line `productId`, stored as `storedName`, shows with `names` from read().
QString of(const QHash<QString, Names> &names, const QString &productId, const QString &storedName, bool rightToLeft);

} // namespace orderlinenames
