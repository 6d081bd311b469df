#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The layout a new database file must have, read from a plain text description kept
// beside the tests (data/expected_schema.txt) and written by hand, not from the code
// under test.
struct ExpectedColumn
{
    QString name;
    QString type;
    bool notNull = false;
    std::optional<QString> defaultValue; // as PRAGMA table_info reports it
    bool primaryKey = false;
    QString constraint; // what follows the default in the definition; empty for none

    // The column's definition inside CREATE TABLE.
    QString definition() const;
};

struct ExpectedTable
{
    QString name;
    QList<ExpectedColumn> columns;

    bool hasIntegerKey() const;
    // The CREATE TABLE text as sqlite_master keeps it (no IF NOT EXISTS, no semicolon).
    QString createText() const;
};

// An index every opening adds, outside the schema version.
struct ExpectedIndex
{
    QString name;
    QString table;
    QStringList columns;
    // An index on an expression (written "(expression)" in place of the columns) and a
    // partial index's condition (a fourth cell); empty: none.
    QString expression = {};
    QString where = {};

    // The CREATE INDEX text as sqlite_master keeps it.
    QString createText() const;
};

// A trigger of the schema version, on its table.
struct ExpectedTrigger
{
    QString name;
    QString table;
};

// A trigram search index of the schema version (an FTS5 table over its table's texts).
struct ExpectedSearch
{
    QString name;
    QString table;
    QStringList columns;

    // The view of its content: each row of the table with its order key.
    QString viewName() const;
    // The CREATE VIRTUAL TABLE text as sqlite_master keeps it.
    QString createText() const;
};

struct ExpectedSchema
{
    int userVersion = 0;
    QList<ExpectedTable> tables;
    QList<ExpectedTrigger> triggers;
    QList<ExpectedSearch> searches;
    QList<ExpectedIndex> indexes;

    // Throws std::runtime_error naming the line of a malformed description.
    static ExpectedSchema read(const QString &path);
};
