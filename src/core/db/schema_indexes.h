#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class FeatureManifests;

namespace db {
class Connection;
}

// The indexes of the hot reads: product pages by name, price and age, products of a
// category, the lines of a voucher or an order by their parent, the statement reads
// (an account's voucher lines, a contact's vouchers by status and date) and the dashboard's
// (orders by creation time, approved returns by date, low stock and expiry dates), the purchase
// order list's pages and the next purchase order number. They are not part of
// the schema version: every opening creates the missing ones once the file is at the
// current version (new and upgraded files alike), so a file keeps its layout of tables
// and stays readable by a program of the same version that does not know them.
namespace SchemaIndexes {

struct Definition
{
    QString name;
    QString table;
    QList<QString> columns;
    // An index on an expression rather than `columns`, and a partial index's condition (SQL
    // as written); empty: none.
    QString expression = {};
    QString where = {};
    // No pull reads by it: a first sync's list leaves it out while its pages are written and
    // builds it after their rows (DataSyncService::FirstSyncWrites). One missing after a kill
    // is made again when the file opens (ensure).
    bool afterFirstSync = false;

    // CREATE INDEX IF NOT EXISTS, every name in double quotes.
    QString createStatement() const;
    QString dropStatement() const;
};

// Core's and those of the documents the manifests number.
QList<Definition> all(const FeatureManifests &manifests);
// Those of all() on `tables` that a first sync builds after their rows (afterFirstSync).
QList<Definition> afterFirstSync(const QStringList &tables, const FeatureManifests &manifests);
// The indexes an earlier program made that those of all() replace.
const QList<Definition> &retired();
// Drops the retired indexes and creates the ones the file lacks, in one transaction; a
// failure is logged, not thrown.
void ensure(db::Connection &connection, const FeatureManifests &manifests);

} // namespace SchemaIndexes
