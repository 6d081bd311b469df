#pragma once

#include "core/db/schema_indexes.h"

#include <QStringList>

namespace db {
class Connection;
}

// Numbers of the form <prefix><four-digit year>-<sequence> (SR-2025-00012) in a text column,
// whose sequence runs on across the years. Two partial indexes find the highest sequence
// without reading every row: one on the sequence of the numbers that begin with the form,
// one on the few numbers that hold it further on. The reads below give the same answer
// without those indexes, only slower.
namespace yearsequence {

struct Column
{
    QString table;
    QString column;
    QString prefix; // "SR-"
};

// The two indexes of `numbers`.
QList<SchemaIndexes::Definition> indexes(const Column &numbers);

// The highest sequence of the numbers that begin with the form (0: none).
qint64 highestAtStart(db::Connection &connection, const Column &numbers);
// The numbers that hold the form further on and do not begin with it.
QStringList heldFurtherOn(db::Connection &connection, const Column &numbers);

} // namespace yearsequence
