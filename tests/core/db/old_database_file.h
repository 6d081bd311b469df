#pragma once

#include "schema_history.h"

#include <QMap>
#include <QVariantMap>

class SqliteFile;

// Builds a database file as an older release left it at a given schema version: the tables
// and columns of that version (SchemaHistory), a few rows in every table, and the version
// in user_version. Made with plain SQL, so no binary fixture is needed.
class OldDatabaseFile
{
public:
    enum class Layout {
        AsCreated,
        // A file brought to version 6 from an earlier one: reorder_level was appended as
        // the last column of products instead of standing before synced.
        ReorderLevelAppended,
    };

    // Table name -> the rows written, each as column name -> stored value.
    using Rows = QMap<QString, QList<QVariantMap>>;

    static QList<SchemaHistory::Table> tablesAt(int version, Layout layout = Layout::AsCreated);

    static Rows build(const QString &path, int version, Layout layout = Layout::AsCreated, int rowsPerTable = 3);

    // Writes `count` rows into `table` with distinct values in every column, numbered from
    // `first`; every second row leaves its nullable columns NULL. Returns the rows written.
    static QList<QVariantMap> insertRows(SqliteFile &file, const SchemaHistory::Table &table, int version, int count,
                                         int first = 0);
};
