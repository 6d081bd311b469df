#include "app/feature_manifests.h"
#include "core/db/app_database.h"
#include "core/db/schema_indexes.h"
#include "core/db/schema_upgrade.h"
#include "core/manifest/feature_manifest.h"
#include "core/providers/app_scope.h"
#include "db_test_registry.h"
#include "expected_schema.h"
#include "sqlite_file.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <optional>
#include <sqlite3.h>

namespace {

struct ActualColumn
{
    QString name;
    QString type;
    bool notNull = false;
    // The SQL text of the default, so a text default keeps its quotes. No value means that the
    // column has no DEFAULT clause, which is not the same as a written DEFAULT NULL, whose text is
    // NULL.
    std::optional<QString> defaultValue;
    // SQLite reports the column's place within the key, counted from 1, and 0 outside it; anything
    // but 0 becomes true, so the order inside a key of several columns is not kept.
    bool primaryKey = false;
};

struct ActualTable
{
    QString name;
    QString sql;
    QList<ActualColumn> columns;
    int foreignKeys = 0;
};

struct ActualSchema
{
    // SQLite answers 0 for a file whose version was never set, so -1 tells a schema that was not
    // read from one that was.
    int userVersion = -1;
    QList<ActualTable> tables;        // in creation order, SQLite's own tables left out
    QStringList otherObjects;         // "type name" of the indexes, views and triggers, SQLite's key indexes left out
    QMap<QString, QString> indexSql;  // by index name
    QMap<QString, QString> searchSql; // by search index name
};

// Reads a database file with plain SQL over a connection of its own.
class SchemaReader
{
public:
    explicit SchemaReader(const QString &file)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new, empty
        // database that would later look like a wrong layout. qFatal ends the whole run, as
        // nothing can be compared without the file.
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(file));
    }
    // sqlite3_close refuses to close while a statement is still open; rows() finalizes its
    // statement before it returns, which keeps this call sufficient.
    ~SchemaReader() { sqlite3_close(m_handle); }

    // Gathers everything in one pass into plain values, so the result stays usable after the
    // reader and its connection are gone.
    ActualSchema read()
    {
        ActualSchema schema;
        schema.userVersion = int(rows("PRAGMA user_version").value(0).value(0).toLongLong());
        // The escaped underscore stands for itself; a bare one in LIKE matches any character, so a
        // table called sqliteX would be left out as well. Ordering by the rowid of sqlite_master
        // gives the order in which a new file's tables were made, which the tests compare.
        const auto tables =
            rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                 "ESCAPE '\\' AND "
                 + SqliteFile::notOfASearchIndex + " ORDER BY rowid");
        for (const QVariantList &table : tables) {
            ActualTable actual{table.at(0).toString(), table.at(1).toString(), {}, 0};
            const QByteArray quoted = '"' + actual.name.toUtf8() + '"';
            // The row holds position, name, type, not-null flag, default and key place in that
            // order, hence the indexes 1 to 5 below.
            for (const QVariantList &c : rows("PRAGMA table_info(" + quoted + ")")) {
                actual.columns.append({c.at(1).toString(), c.at(2).toString(), c.at(3).toLongLong() != 0,
                                       c.at(4).isNull() ? std::nullopt : std::optional<QString>(c.at(4).toString()),
                                       c.at(5).toLongLong() != 0});
            }
            actual.foreignKeys = int(rows("PRAGMA foreign_key_list(" + quoted + ")").size());
            schema.tables.append(actual);
        }
        // Only the virtual table itself has a text that starts this way; the tables FTS5 keeps for
        // it are stored as ordinary CREATE TABLE entries and so do not match.
        for (const QVariantList &search : rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE "
                                               "'CREATE VIRTUAL TABLE%' ORDER BY name"))
            schema.searchSql.insert(search.at(0).toString(), search.at(1).toString());
        // The automatic indexes that SQLite makes for PRIMARY KEY and UNIQUE are filtered out by
        // their name prefix, since no statement of the application creates them.
        for (const QVariantList &other :
             rows("SELECT type || ' ' || name, name, sql FROM sqlite_master WHERE type <> 'table' "
                  "AND name NOT LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' ORDER BY 1")) {
            // Column 0 is the joined text, such as "index some_name", and column 1 the bare name;
            // the first goes into the list and the second is the key of indexSql.
            schema.otherObjects << other.at(0).toString();
            if (other.at(0).toString().startsWith(QLatin1String("index ")))
                schema.indexSql.insert(other.at(1).toString(), other.at(2).toString());
        }
        // In the expected list's order: by kind, then name.
        schema.otherObjects.sort();
        return schema;
    }

private:
    // Runs one statement to its end and copies each row out, because SQLite's own column pointers
    // are valid only until the next step. Text that does not compile ends the run with SQLite's
    // message.
    QList<QVariantList> rows(const QByteArray &sql)
    {
        QList<QVariantList> result;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql.constData(), sqlite3_errmsg(m_handle));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // NULL has to stay an invalid QVariant, since read() tells a column without a
                // default by isNull(). Integers keep 64 bits, and what is neither is taken as
                // text.
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_NULL:
                    row << QVariant();
                    break;
                case SQLITE_INTEGER:
                    row << QVariant(qint64(sqlite3_column_int64(statement, i)));
                    break;
                default:
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
                }
            }
            result << row;
        }
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3 *m_handle = nullptr;
};

// Opens the file of the documents folder through a database object of its own (creating
// or upgrading it), closes it, and reads it back with plain SQL.
ActualSchema openAndRead(const QString &documentsDir)
{
    AppDatabase db(openConnection(documentsDir), featureManifests());
    // The file is opened by the first statement, not by the constructor, so this otherwise useless
    // SELECT is what creates or upgrades it.
    waitForTask(db.customSelect(QStringLiteral("SELECT 1")));
    // Waiting for the close means the reader below does not share the file with a connection that
    // is still at work.
    waitForTask(db.close());
    return SchemaReader(QDir(documentsDir).filePath(AppDatabase::fileName)).read();
}

// Makes a missing default visible in a failure message, where it would otherwise print like an
// empty text.
QString describe(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("(none)");
}

} // namespace

// A new file, made by the database object's first statement, compared with the layout
// written down in data/expected_schema.txt.
class TestSchemaConformance : public QObject
{
    Q_OBJECT

    ExpectedSchema m_expected;
    // Read once and held by value: the TestScope it came from ends with initTestCase, long before
    // the slots use it.
    ActualSchema m_actual;

    // The pointer leads into m_actual and is valid as long as that list is not changed; null means
    // the file has no table of this name.
    const ActualTable *actualTable(const QString &name) const
    {
        for (const ActualTable &table : m_actual.tables) {
            if (table.name == name)
                return &table;
        }
        return nullptr;
    }

    // The triggers (of the schema version), and with `withIndexes` the indexes too, by name.
    QStringList expectedOtherObjects(bool withIndexes = true) const
    {
        // The words before the names have to equal the type column of sqlite_master, from which
        // SchemaReader builds its own "type name" texts.
        QStringList objects;
        for (const ExpectedTrigger &trigger : m_expected.triggers)
            objects << QStringLiteral("trigger ") + trigger.name;
        for (const ExpectedSearch &search : m_expected.searches)
            objects << QStringLiteral("view ") + search.viewName();
        for (const ExpectedIndex &index : m_expected.indexes) {
            if (withIndexes)
                objects << QStringLiteral("index ") + index.name;
        }
        // The same plain string sort that read() ends with, so the two lists can be compared item
        // by item.
        objects.sort();
        return objects;
    }

    // Left in the order of the layout file, as the tests check the creation order and not just the
    // set of names.
    QStringList expectedTableNames() const
    {
        QStringList names;
        for (const ExpectedTable &table : m_expected.tables)
            names << table.name;
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_expected = ExpectedSchema::read(sourcePath(QStringLiteral("tests/core/db/data/expected_schema.txt")));
        // Without tables the data functions would add no rows and the column checks would compare
        // nothing. A failure here also keeps Qt Test from running the slots.
        QVERIFY(!m_expected.tables.isEmpty());

        TestScope test;
        m_actual = openAndRead(test.documentsDir());
    }

    void theFileHoldsTheTablesInCreationOrder()
    {
        // The file and the written layout are each held against the version that the manifests add
        // up to, so a new upgrade step also requires the layout file to be brought up to date.
        QCOMPARE(m_actual.userVersion, AppDatabase::schemaVersion(featureManifests()));
        QCOMPARE(m_expected.userVersion, AppDatabase::schemaVersion(featureManifests()));
        QStringList actual;
        for (const ActualTable &table : m_actual.tables)
            actual << table.name;
        QCOMPARE(actual, expectedTableNames());
        // Every table class once: core's, then each feature's manifest's, in folder order.
        QStringList declared;
        for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests()))
            declared << table->tableName();
        // Together with the comparison above this ties three lists to one order: the file's
        // tables, the layout's tables and the table classes.
        QCOMPARE(actual, declared);
        QCOMPARE(m_actual.otherObjects, expectedOtherObjects());
    }

    // The search indexes, each with its FTS5 table (SQLite's own tables of it aside), on a
    // library that has FTS5.
    void everySearchIndexIsCreatedByItsStatement()
    {
        // SQLite accepts the option's name without its SQLITE_ prefix.
        QVERIFY(sqlite3_compileoption_used("ENABLE_FTS5"));
        QVERIFY(!m_expected.searches.isEmpty());
        // The equal count catches a search index nobody expects; a missing one shows in the loop,
        // where value() gives an empty text that differs from the expected statement.
        QCOMPARE(m_actual.searchSql.size(), m_expected.searches.size());
        for (const ExpectedSearch &search : std::as_const(m_expected.searches))
            QCOMPARE(m_actual.searchSql.value(search.name), search.createText());
    }

    // Compares the stored text in full, so a changed column order, quoting or WHERE clause fails
    // as well. Surplus indexes are caught through otherObjects in
    // theFileHoldsTheTablesInCreationOrder.
    void everyIndexIsCreatedByItsStatement()
    {
        QVERIFY(!m_expected.indexes.isEmpty());
        for (const ExpectedIndex &index : std::as_const(m_expected.indexes))
            QCOMPARE(m_actual.indexSql.value(index.name), index.createText());
    }

    // The indexes lie outside the schema version: a file at the current version that lacks
    // them (made by a program without them) gains them at its next opening, rows and version
    // untouched.
    void aFileAtTheCurrentVersionGainsTheMissingIndexes()
    {
        TestScope test;
        openAndRead(test.documentsDir());
        const QByteArray path = QDir(test.documentsDir()).filePath(AppDatabase::fileName).toUtf8();
        sqlite3 *handle = nullptr;
        QCOMPARE(sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QByteArray sql = "INSERT INTO products (id, name, selling_price) VALUES ('p1', 'Tea', 2.5);";
        // Each DROP ends in a semicolon because sqlite3_exec runs the whole text as a list of
        // statements and stops at the first that fails.
        for (const ExpectedIndex &index : std::as_const(m_expected.indexes))
            sql += "DROP INDEX \"" + index.name.toUtf8() + "\";";
        QCOMPARE(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        // Shows that the indexes are really gone; otherwise the reopening below could pass without
        // having created anything.
        QCOMPARE(SchemaReader(QString::fromUtf8(path)).read().otherObjects, expectedOtherObjects(false));

        const ActualSchema reopened = openAndRead(test.documentsDir());
        QCOMPARE(reopened.otherObjects, expectedOtherObjects());
        QCOMPARE(reopened.userVersion, AppDatabase::schemaVersion(featureManifests()));
        QCOMPARE(reopened.tables.size(), m_actual.tables.size());
    }

    // An index that a wider one replaced is dropped at the next opening (its upkeep would slow
    // every write for nothing); the other indexes stay.
    void aRetiredIndexIsDroppedAtTheNextOpening()
    {
        TestScope test;
        openAndRead(test.documentsDir());
        const QString path = QDir(test.documentsDir()).filePath(AppDatabase::fileName);
        // With no retired index the slot would drop nothing and prove nothing.
        QVERIFY(!SchemaIndexes::retired().isEmpty());
        QByteArray sql;
        for (const SchemaIndexes::Definition &index : SchemaIndexes::retired())
            sql += index.createStatement().toUtf8() + ';';
        sqlite3 *handle = nullptr;
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        // The exact sum shows that each retired index was added beside the current ones, so none
        // of them shares a name with an index still in use.
        QCOMPARE(SchemaReader(path).read().otherObjects.size(),
                 expectedOtherObjects().size() + SchemaIndexes::retired().size());

        QCOMPARE(openAndRead(test.documentsDir()).otherObjects, expectedOtherObjects());
    }

    // The indexes only speed reads up: a file that cannot take one still opens and works.
    void aFileThatCannotTakeAnIndexStillOpens()
    {
        TestScope test;
        openAndRead(test.documentsDir());
        const QByteArray path = QDir(test.documentsDir()).filePath(AppDatabase::fileName).toUtf8();
        const QByteArray taken = m_expected.indexes.first().name.toUtf8();
        sqlite3 *handle = nullptr;
        QCOMPARE(sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // Tables and indexes share one set of names in SQLite, so a table that bears the index's
        // name makes the later CREATE INDEX fail.
        const QByteArray sql = "DROP INDEX \"" + taken + "\"; CREATE TABLE \"" + taken + "\" (x);";
        QCOMPARE(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);

        AppDatabase db(openConnection(test.documentsDir()), featureManifests());
        // Has to stand before the first statement, since that is what opens the file and tries the
        // indexes. Qt Test also fails the slot if the announced warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("indexes could not be created")));
        waitForTask(db.into(db.products())
                        .insert(ProductsCompanion::insert(
                            {.id = QStringLiteral("p1"), .name = QStringLiteral("Tea"), .sellingPrice = 1.0})));
        QCOMPARE(waitForTask(db.select(db.products()).get()).size(), 1);
        waitForTask(db.close());
    }

    // Uses no file at all, so a wrong order of the table classes can be told from a fault in
    // creating them.
    void theTableClassesAreListedInCreationOrder()
    {
        QStringList classes;
        for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests()))
            classes << table->tableName();
        QCOMPARE(classes, expectedTableNames());
    }

    // A feature's table reaches an older file only through one of its steps, each of its own
    // version after core's last (a step below it never runs on a file already past it).
    void everyDeclaredTableHasItsUpgradeStep()
    {
        // Tables are matched by address, so a manifest has to name the same table object in its
        // tables and in its step's creates.
        QSet<const db::TableBase *> created;
        QSet<int> versions;
        // Manifests without a feature leave only core's own steps, which gives the boundary the
        // features' versions must lie above.
        const int coreLast = SchemaUpgrade::lastVersion(FeatureManifests({}));
        for (const SchemaStep &step : featureManifests().every(&FeatureManifest::steps)) {
            // The set spans all features: two features that claim the same version fail here, even
            // if each is consistent by itself.
            QVERIFY2(!versions.contains(step.version), qPrintable(QString::number(step.version)));
            versions.insert(step.version);
            QVERIFY(step.version > coreLast && step.version <= AppDatabase::schemaVersion(featureManifests()));
            for (const db::TableBase *table : step.creates)
                created.insert(table);
        }
        for (const db::TableBase *table : featureManifests().every(&FeatureManifest::tables))
            QVERIFY2(created.contains(table), qPrintable(table->tableName()));
    }

    void everyTableHasItsColumns_data()
    {
        // A row carries the table's place in m_expected.tables and is labelled with its name, so a
        // failure names the table. The statement test reuses these rows.
        QTest::addColumn<int>("index");
        for (int i = 0; i < m_expected.tables.size(); ++i)
            QTest::newRow(qPrintable(m_expected.tables.at(i).name)) << i;
    }
    void everyTableHasItsColumns()
    {
        QFETCH(int, index);
        const ExpectedTable &expected = m_expected.tables.at(index);
        const ActualTable *actual = actualTable(expected.name);
        QVERIFY2(actual, "the table is missing");

        QStringList actualNames, expectedNames;
        for (const ActualColumn &column : actual->columns)
            actualNames << column.name;
        for (const ExpectedColumn &column : expected.columns)
            expectedNames << column.name;
        // Equal name lists also guarantee equal length and order, so the loop below may use the
        // same index on both sides.
        QCOMPARE(actualNames, expectedNames);

        for (qsizetype i = 0; i < expected.columns.size(); ++i) {
            const ExpectedColumn &want = expected.columns.at(i);
            const ActualColumn &have = actual->columns.at(i);
            const QByteArray where = (expected.name + QLatin1Char('.') + want.name).toUtf8();
            QVERIFY2(have.type == want.type, where + ": type " + have.type.toUtf8());
            QVERIFY2(have.notNull == want.notNull, where + ": NOT NULL differs");
            QVERIFY2(have.defaultValue == want.defaultValue,
                     where + ": default " + describe(have.defaultValue).toUtf8() + ", expected "
                         + describe(want.defaultValue).toUtf8());
            QVERIFY2(have.primaryKey == want.primaryKey, where + ": primary key differs");
        }
        // The layout uses no foreign keys, so a single REFERENCES clause in any table fails here.
        QCOMPARE(actual->foreignKeys, 0);
    }

    // The stored CREATE text carries what table_info does not show: the CHECK of every
    // boolean column, AUTOINCREMENT of the integer keys, the text keys' PRIMARY KEY clause.
    void everyTableIsCreatedByItsStatement_data() { everyTableHasItsColumns_data(); }
    void everyTableIsCreatedByItsStatement()
    {
        QFETCH(int, index);
        const ExpectedTable &expected = m_expected.tables.at(index);
        const ActualTable *actual = actualTable(expected.name);
        QVERIFY2(actual, "the table is missing");
        // These narrower checks run before the full comparison at the end, so a wrong constraint
        // is reported by its column and not only as two long texts that differ.
        for (const ExpectedColumn &column : expected.columns) {
            if (!column.constraint.isEmpty())
                QVERIFY2(actual->sql.contains(column.definition()), qPrintable(column.definition()));
        }
        // Looking for the expected constraints cannot reveal an extra one. The count can: two
        // expected CHECK columns and three CHECK words in the stored text give 3 against 2.
        QCOMPARE(actual->sql.count(QLatin1String("CHECK")),
                 std::count_if(expected.columns.cbegin(), expected.columns.cend(), [](const ExpectedColumn &c) {
                     return c.constraint.startsWith(QLatin1String("CHECK"));
                 }));
        QCOMPARE(actual->sql.contains(QLatin1String("AUTOINCREMENT")), expected.hasIntegerKey());
        QCOMPARE(actual->sql, expected.createText());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so the .moc include below has to stay here, after
// the class.
LEDROVA_DB_TEST(TestSchemaConformance)
#include "tst_schema_conformance.moc"
