#pragma once

#include "core/db/schema_indexes.h"

namespace db {
class Connection;
}

// Document numbers in a text column that carry a running sequence: the next number is the
// highest sequence so far plus one. Partial indexes on the sequence give the highest
// without reading every row; the reads give the same answer without them, only slower.
namespace numbersequence {

enum class Form {
    // <prefix><digits> anywhere in the number, the first prefix counting (PO-0012).
    AfterPrefix,
    // <prefix><four-digit year>-<digits> (SR-2025-00012), the sequence running on across the
    // years; most numbers begin with it, a few hold it further on.
    YearThenSequence,
};

struct Column
{
    QString table;
    QString column;
    QString prefix; // "PO-", "SR-"
    Form form;
};

// The indexes the highest sequence of `numbers` is read from.
QList<SchemaIndexes::Definition> indexes(const Column &numbers);

// The highest sequence of `numbers` (0: none).
qint64 highest(db::Connection &connection, const Column &numbers);

// The numbered documents, as their features declare them (FeatureManifest::numbers).
QList<Column> all(const FeatureManifests &manifests);

} // namespace numbersequence
