#pragma once

#include <QList>
#include <QString>

class FeatureManifests;

// How the tables of the database file looked at every schema version, read from
// data/schema_history.txt, and the tables the features' upgrade steps create, from their
// definitions. Tests use it to build files as older releases left them.
class SchemaHistory
{
public:
    enum class Kind { Text, Integer, Real, Boolean, DateTime, Key };

    struct Column
    {
        QString name;
        Kind kind = Kind::Text;
        bool nullable = false;
        QString defaultSql; // as written in CREATE; "now" for the insert time; empty for none
        int since = 1;
    };

    struct Table
    {
        QString name;
        int since = 1;
        int rebuiltAt = 0; // the version that rebuilt the table with REAL columns; 0: never
        QList<Column> columns;

        bool hasIntegerKey() const;
        // The SQL type a column had at `version`: real columns were INTEGER before the rebuild.
        QString sqlType(const Column &column, int version) const;
    };

    // The application's: the file's tables and those of the features' manifests.
    static const SchemaHistory &instance();
    SchemaHistory(const QString &path, const FeatureManifests &manifests);

    // Every table that existed at `version`, in creation order, with the columns it had then.
    QList<Table> tablesAt(int version) const;
    // The table as it stands now (every column).
    const Table &table(const QString &name) const;
    const QList<Table> &tables() const { return m_tables; }

    // The CREATE TABLE statement of `table` as the application wrote it at `version`.
    static QString createSql(const Table &table, int version);
    // One column definition as it stands inside that statement.
    static QString columnSql(const Table &table, const Column &column, int version);

private:
    QList<Table> m_tables;
};
