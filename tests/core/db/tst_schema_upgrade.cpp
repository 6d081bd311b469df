/*
 * Writes database files as earlier schema versions laid them out, opens them through AppDatabase
 * and checks that layout and rows end up as the upgrade promises. The usual path is
 * OldDatabaseFile::build, then openedVersion, whose first statement runs the upgrade, then
 * SqliteFile to look at the result with plain SQL. initTestCase records the layout of a new file,
 * and the upgraded files are measured against it. StatementRecorder listens to the upgrade through
 * a hook shared by the whole program, so it has to exist before the database opens and be gone
 * before the next test. Other slots seed exact values and follow them through a single step.
 */
#include "app/feature_manifests.h"
#include "core/db/app_database.h"
#include "core/db/product_search.h"
#include "core/db/schema_upgrade.h"
#include "core/db/table_declaration.h"
#include "core/db/tables/products_table.h"
#include "core/db/trigram_index.h"
#include "core/providers/app_scope.h"
#include "db_test_registry.h"
#include "old_database_file.h"
#include "sqlite_file.h"
#include "support/ledger_day_sums_check.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

// A table of a feature the test makes up, with its upgrade step after core's last.
#define LEDROVA_TEST_PARCELS_COLUMNS(COLUMN)   \
    COLUMN(id, "id", text, notNull, noDefault) \
    COLUMN(weight, "weight", real, notNull, constant(0.0))
// Declaring the table adds it to no schema by itself. Only manifests built with declareParcels
// contain it, and that function is local to this file, so the files of the other slots do not gain
// it.
LEDROVA_DECLARE_TABLE(TestParcel, TestParcels, "test_parcels", LEDROVA_TEST_PARCELS_COLUMNS)

namespace {

using Layout = OldDatabaseFile::Layout;

// The table is named twice on purpose: tables makes it part of a new file, and the step's creates
// brings it to an older one. The version is computed from core's last, so a new core step moves it
// along instead of colliding with it.
void declareParcels(FeatureManifest &manifest)
{
    const TestParcelsTable &parcels = TestParcelsTable::instance();
    manifest.tables = {&parcels};
    manifest.steps = {{.version = SchemaUpgrade::lastVersion(FeatureManifests({})) + 1, .creates = {&parcels}}};
}

// The version of a file a later app wrote.
const int newerVersion = AppDatabase::schemaVersion(featureManifests()) + 4;

// A select without ORDER BY promises no order, so the slots sort by id before they pair products
// with the rows that were written, place by place.
bool byId(const Product &a, const Product &b)
{
    return a.id < b.id;
}

// Sees every statement of the upgrade and, when told, makes one fail.
struct StatementRecorder
{
    // In the order they were announced. A statement made to fail is in the list too, because it is
    // appended before the throw.
    QStringList statements;
    QString failOn; // the first statement starting with this text fails

    StatementRecorder()
    {
        // The hook is a single one for the whole program and captures this object's address. A
        // second recorder would replace the first, and the object must not be copied or moved
        // while it listens.
        SchemaUpgrade::setStatementHookForTesting([this](const QString &sql) {
            statements.append(sql);
            if (!failOn.isEmpty() && sql.startsWith(failOn))
                throw db::SqliteException(SQLITE_IOERR, SQLITE_IOERR, QStringLiteral("injected failure"), sql);
        });
    }
    // Takes the hook away before the captured address becomes invalid; a later upgrade would
    // otherwise call into a destroyed object.
    ~StatementRecorder() { SchemaUpgrade::setStatementHookForTesting({}); }
};

// The folder is made here because the old file is written before the application has run and could
// have made it.
QString databasePath(const TestScope &test)
{
    QDir().mkpath(test.documentsDir());
    return QDir(test.documentsDir()).filePath(AppDatabase::fileName);
}

// Runs the first statement, which opens the file and upgrades it; gives the version then.
int open(AppDatabase &database)
{
    // The version is read on the connection that did the upgrade, so the answer is the one after
    // the last step. An opening that fails comes out as an exception.
    return waitForTask(database.run([](db::Connection &connection) { return connection.userVersion(); }));
}

// The same, -1 (the reason logged) when the opening failed, so one case fails, not the run.
int openedVersion(AppDatabase &database)
{
    // Slots that need the exception itself, such as aFailingStatementLeavesTheFileAsItWas, call
    // open() instead.
    try {
        return open(database);
    } catch (const std::exception &error) {
        qWarning("opening failed: %s", error.what());
        return -1;
    }
}

// The added columns a step fills from another column of the row ("table.column": column).
const QMap<QString, QString> &filledColumns()
{
    // A step that fills its new column from another one needs an entry here; without it
    // everyOlderVersionEndsLikeANewFile expects the column's default in the old rows.
    static const QMap<QString, QString> columns{{QStringLiteral("contacts.name_ar"), QStringLiteral("name")}};
    return columns;
}

// A set, because an upgraded file has its added columns at the end of the table while a new file
// may have them elsewhere; only names and types have to agree.
QSet<QString> namesAndTypes(const QList<ColumnInfo> &columns)
{
    QSet<QString> set;
    for (const auto &column : columns)
        set.insert(column.name + QLatin1Char(' ') + column.type);
    return set;
}

// Keeps the file's column order, for the checks that care where a column stands.
QStringList names(const QList<ColumnInfo> &columns)
{
    QStringList list;
    for (const auto &column : columns)
        list.append(column.name);
    return list;
}

// The indexes a file holds, name and statement; they lie outside the schema version.
QStringList indexesOf(const QString &path)
{
    // Indexes that SQLite makes for keys have no statement text, so the NULL test leaves them out.
    QStringList indexes;
    for (const auto &row : SqliteFile(path).query(QStringLiteral(
             "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name")))
        indexes.append(row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString());
    return indexes;
}

// Everything a file holds as its schema version describes it, as text: version, tables,
// column definitions and rows.
QString describeFile(const QString &path)
{
    // Two files are held to be equal when these texts are equal, so a difference in one cell, one
    // definition or the version shows. Indexes are skipped because an opening may add them without
    // any upgrade.
    SqliteFile file(path);
    QStringList lines{QStringLiteral("user_version %1").arg(file.userVersion())};
    for (const auto &row :
         file.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type <> 'index' ORDER BY name")))
        lines.append(row.at(0).toString() + QLatin1Char(' ') + row.at(1).toString());
    for (const auto &table : file.tableNames()) {
        // A fixed row order is needed for the comparison, since SQLite promises none without ORDER
        // BY.
        for (const auto &row : file.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            QStringList cells;
            // The type's name goes before the value, because an integer 3 and a real 3.0 both
            // print as 3. NULL gets a word of its own and so differs from an empty text.
            for (const auto &value : row)
                cells.append(value.isNull() ? QStringLiteral("NULL")
                                            : QStringLiteral("%1:%2").arg(value.typeName(), value.toString()));
            lines.append(table + QLatin1Char(' ') + cells.join(u'|'));
        }
    }
    return lines.join(u'\n');
}

} // namespace

// Lets a test data column carry the layout. The macro specialises a Qt template and therefore has
// to stand outside any namespace.
Q_DECLARE_METATYPE(OldDatabaseFile::Layout)

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

    QStringList m_newTables;
    // Columns of the new file by table name. An unknown table gives an empty list, which then
    // fails the comparison it is used in.
    QMap<QString, QList<ColumnInfo>> m_newColumns;
    QStringList m_newIndexes;

private Q_SLOTS:
    void initTestCase()
    {
        // The scope's folder holds no database yet, so this opening creates the file at the
        // current version without an older layout behind it.
        TestScope test;
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        SqliteFile file(databasePath(test));
        m_newTables = file.tableNames();
        for (const auto &table : std::as_const(m_newTables))
            m_newColumns.insert(table, file.columns(table));
        m_newIndexes = indexesOf(databasePath(test));
        // With an empty list the later index comparisons could hold without a single index having
        // been made.
        QVERIFY(!m_newIndexes.isEmpty());
    }

    // Qt Test runs this after each slot and each data row, also when a check ended it early, so a
    // hook does not reach into the next one.
    void cleanup() { SchemaUpgrade::setStatementHookForTesting({}); }

    // The old files must match the application's own definitions once every step has run,
    // or the other tests prove nothing.
    void oldFileDefinitionsMatchTheCurrentTables()
    {
        // Equal counts and a match for each name together mean that the history and the
        // application know the same tables. A definition changed in only one of the two places
        // fails here first.
        const auto tables = SchemaHistory::instance().tablesAt(AppDatabase::schemaVersion(featureManifests()));
        QCOMPARE(tables.size(), m_newTables.size());
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, AppDatabase::schemaVersion(featureManifests()));
        SqliteFile file(path);
        for (const auto &table : tables)
            QCOMPARE(file.columns(table.name), m_newColumns.value(table.name));
    }

    void everyOlderVersionEndsLikeANewFile_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<Layout>("layout");
        // The upper bound follows the schema version, so a new step brings its starting version
        // into the test without a change here.
        for (int version = 1; version < AppDatabase::schemaVersion(featureManifests()); ++version)
            QTest::addRow("from %d", version) << version << Layout::AsCreated;
        QTest::newRow("from 6, reorder_level appended") << 6 << Layout::ReorderLevelAppended;
    }

    void everyOlderVersionEndsLikeANewFile()
    {
        QFETCH(int, version);
        QFETCH(Layout, layout);
        TestScope test;
        const QString path = databasePath(test);
        const auto written = OldDatabaseFile::build(path, version, layout);
        // The order of the columns as the old file had them, kept for the check of where the steps
        // put the new ones.
        QMap<QString, QStringList> oldColumns;
        for (const auto &table : OldDatabaseFile::tablesAt(version, layout)) {
            for (const auto &column : table.columns)
                oldColumns[table.name].append(column.name);
        }

        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));

        SqliteFile file(path);
        QCOMPARE(file.userVersion(), AppDatabase::schemaVersion(featureManifests()));
        QCOMPARE(file.tableNames(), m_newTables);
        QCOMPARE(indexesOf(path), m_newIndexes);
        for (const auto &table : std::as_const(m_newTables)) {
            const auto columns = file.columns(table);
            // Compared without regard to order, which is checked separately below where it can be
            // foretold.
            QCOMPARE(namesAndTypes(columns), namesAndTypes(m_newColumns.value(table)));
            // Files below version 7 still go through the rebuild that makes tables anew, so their
            // columns do not simply follow the old ones. From 7 on the steps only append.
            if (version >= 7 && oldColumns.contains(table)) {
                // The steps append what they add, in the order they run.
                QList<SchemaHistory::Column> added = SchemaHistory::instance().table(table).columns;
                // A column whose since is not above the starting version was in the old file
                // already and is part of oldColumns. From version 20, for instance, the contacts'
                // name_ar remains in this list because it came later.
                added.removeIf([version](const auto &column) { return column.since <= version; });
                // The sort has to be stable: columns that came with the same version must keep the
                // order in which the history lists them.
                std::stable_sort(added.begin(), added.end(),
                                 [](const auto &a, const auto &b) { return a.since < b.since; });
                QStringList expected = oldColumns.value(table);
                for (const auto &column : added)
                    expected.append(column.name);
                QCOMPARE(names(columns), expected);
            }
        }

        for (auto table = written.cbegin(); table != written.cend(); ++table) {
            const auto stored = file.rows(table.key());
            // Checked before the loop, which pairs the rows by their place and would otherwise
            // read past the shorter list.
            QCOMPARE(stored.size(), table.value().size());
            for (qsizetype i = 0; i < stored.size(); ++i) {
                const QVariantMap &before = table.value().at(i);
                const QVariantMap &after = stored.at(i);
                // Goes through the columns of a new file, so the added ones are checked as well as
                // those the old rows had.
                for (const auto &column : m_newColumns.value(table.key())) {
                    // A column the old table lacked holds its default, or the value of the
                    // column its step fills it from.
                    const QString filledFrom = filledColumns().value(table.key() + u'.' + column.name);
                    // There are three sources in this order: the old row's own value, the column
                    // the step copies from, or the default. SQLite works the default out itself:
                    // invoice_status has the default text 'no' with its quotes, and SELECT 'no'
                    // gives the plain word. A column without a default is expected to be NULL.
                    const QVariant expected = before.contains(column.name) ? before.value(column.name)
                        : !filledFrom.isEmpty()
                        ? before.value(filledFrom)
                        : file.scalar(QStringLiteral("SELECT ")
                                      + (column.defaultValue.isEmpty() ? QStringLiteral("NULL") : column.defaultValue));
                    QVERIFY2(SqliteFile::sameValue(after.value(column.name), expected),
                             qPrintable(QStringLiteral("%1.%2: %3 instead of %4")
                                            .arg(table.key(), column.name, after.value(column.name).toString(),
                                                 expected.toString())));
                }
            }
        }
    }

    void from20OnlyTheLaterStepsRun()
    {
        TestScope test;
        OldDatabaseFile::build(databasePath(test), 20);
        // Has to be in place before the database opens, as the upgrade runs with the first
        // statement.
        StatementRecorder recorder;
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        // The exact order matters: the UPDATE can only fill name_ar after the ALTER above it has
        // added the column.
        QCOMPARE(recorder.statements.mid(0, 4),
                 QStringList({QStringLiteral("ALTER TABLE purchase_orders ADD COLUMN invoice_status TEXT NOT "
                                             "NULL DEFAULT 'no'"),
                              QStringLiteral(
                                  "ALTER TABLE purchase_order_items ADD COLUMN qty_invoiced REAL NOT NULL DEFAULT 0"),
                              QStringLiteral("ALTER TABLE \"contacts\" ADD COLUMN \"name_ar\" TEXT NULL;"),
                              QStringLiteral("UPDATE contacts SET name_ar = name WHERE name_ar IS NULL")}));
        // Then the ledger's day and block sums (the tables, their triggers and their filling),
        // the products' search index, the rows deletions hold, the waiting changes' effects,
        // the contacts' history on the server, the cash a sale received, the till's shifts, the
        // server's figures and the tables the features' own steps create, each once.
        QStringList declaredCreations;
        for (const SchemaStep &step : featureManifests().every(&FeatureManifest::steps)) {
            // A feature step at or below 20 would not run on this file, and its creation would be
            // missing from the recorded statements.
            QVERIFY(step.version > 20);
            for (const db::TableBase *table : step.creates)
                declaredCreations << table->createTableStatement();
        }
        // Exactly one: 0 would mean a step that was passed over, 2 a table created by two steps or
        // by a step that ran twice.
        for (const QString &creation : std::as_const(declaredCreations))
            QCOMPARE(recorder.statements.count(creation), 1);
        QVERIFY(recorder.statements.size() > 4);
        // Each remaining statement has to belong to a known later step. One that fits no entry
        // fails and is printed, so a new core step needs its own condition here.
        for (const QString &statement : recorder.statements.mid(4))
            QVERIFY2(declaredCreations.contains(statement) || statement.contains(QLatin1String("ledger_day_sums"))
                         || statement.contains(QLatin1String("ledger_block_sums"))
                         || statement.contains(QLatin1String("products_search"))
                         || statement.contains(QLatin1String("sync_held_rows"))
                         || statement.startsWith(QLatin1String("UPDATE orders SET order_amount"))
                         || statement.contains(QLatin1String("sync_effects"))
                         || statement.contains(QLatin1String("contact_history"))
                         || statement
                             == QLatin1String("ALTER TABLE \"orders\" ADD COLUMN \"received_amount\" REAL NULL;")
                         || statement.contains(QLatin1String("shift"))
                         || statement.contains(QLatin1String("sync_server_figures")),
                     qPrintable(statement));
        SqliteFile file(databasePath(test));
        const auto orders = file.rows(QStringLiteral("purchase_orders"));
        QVERIFY(!orders.isEmpty());
        // The default has to reach the rows that existed before the column, not only those written
        // later.
        for (const auto &row : orders)
            QCOMPARE(row.value(QStringLiteral("invoice_status")).toString(), QStringLiteral("no"));
        const auto lines = file.rows(QStringLiteral("purchase_order_items"));
        QVERIFY(!lines.isEmpty());
        for (const auto &row : lines)
            QVERIFY(SqliteFile::sameValue(row.value(QStringLiteral("qty_invoiced")), 0.0));
    }

    // The one name a contact had stays its name and becomes its Arabic name too, the
    // Arabic screens' choice until the server's next answer brings both; nothing else moves.
    void from21ContactsKeepTheirRowsAndGainTheirNameAsTheArabicOne()
    {
        TestScope test;
        const auto written = OldDatabaseFile::build(databasePath(test), 21);
        const QList<QVariantMap> before = written.value(QStringLiteral("contacts"));
        QVERIFY(!before.isEmpty());
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        const auto after = SqliteFile(databasePath(test)).rows(QStringLiteral("contacts"));
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            // Walks the cells of the old row, so every value it had is compared and the new
            // columns are left to the check below.
            for (auto cell = before.at(i).cbegin(); cell != before.at(i).cend(); ++cell)
                QVERIFY(SqliteFile::sameValue(after.at(i).value(cell.key()), cell.value()));
            QCOMPARE(after.at(i).value(QStringLiteral("name_ar")), before.at(i).value(QStringLiteral("name")));
        }
    }

    // The day sums of a file from before them hold what its stored lines add up to (the
    // counted vouchers' lines, each to the cent), and follow the writes after the upgrade.
    void from21TheDaySumsHoldTheStoredLines()
    {
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, 21);
        {
            // The block ends this connection before the application opens the same file.
            SqliteFile file(path);
            // A and B share a day, C is a day later. B is a draft, and X1 names a voucher that
            // does not exist. D is dated an hour before 1970, where a division that cuts toward
            // zero would give day 0 and not -1.
            file.exec(QStringLiteral(
                "DELETE FROM voucher_items; DELETE FROM vouchers; "
                "INSERT INTO vouchers (id, voucher_number, type, status, voucher_date, created_at) VALUES "
                "('A', 'A', 'JV', 'approved', 1772355600, 0), ('B', 'B', 'JV', 'draft', 1772355600, 0), "
                "('C', 'C', 'JV', 'reversed', 1772442000, 0), ('D', 'D', 'JV', 'posted', -3600, 0); "
                "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) VALUES "
                "('A1', 'A', 'cash', '', 10.005, 0), ('A2', 'A', 'sales', '', 0, 10.005), "
                "('A3', 'A', 'cash', '', 0.004, 0), ('B1', 'B', 'cash', '', 99, 0), "
                "('C1', 'C', 'rent', '', 30, 0), ('C2', 'C', 'cash', '', 0, 30), "
                "('D1', 'D', 'cash', '', 1, 0), ('X1', 'gone', 'cash', '', 5, 0)"));
        }
        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        // An empty answer means that the stored sums agree with those worked out from the lines;
        // otherwise the text names the difference.
        QCOMPARE(daySumsApart(database), QString());
        // 1772355600 divided by 86400 is 20513.375, which gives day 20513. Cash has A's 10.005,
        // which counts as 1001 cents, and A's 0.004, which counts as 0. B's 99 stays out as a
        // draft, so the sum is 1001.
        QCOMPARE(SqliteFile(path).scalar(QStringLiteral("SELECT debit FROM ledger_day_sums WHERE id = ?"),
                                         {QStringLiteral("20513:cash")}),
                 QVariant(qint64(1001)));
        // Approving B brings its 99 into the sums through a change of the voucher alone, and
        // deleting C1 changes them through a line. Both go through the application's connection
        // after the upgrade, so the sums have to be kept up by the triggers.
        waitForTask(database.run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("UPDATE vouchers SET status = 'approved' WHERE id = 'B'"));
            c.rawStatement(QStringLiteral("DELETE FROM voucher_items WHERE id = 'C1'"));
        }));
        QCOMPARE(daySumsApart(database), QString());
    }

    // A refund stored without its tax takes its amount from its lines (each line's price and tax
    // of one unit times its quantity, to the cent, halves away from zero); a sale, a refund
    // without lines and the tax kept in total_tax stay as they were.
    void from27ARefundsAmountHoldsItsTax()
    {
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, 27);
        {
            SqliteFile file(path);
            // The refunds are the orders whose customer_id begins with refund. R was stored
            // without its tax, H has prices that end in half a cent, E has no lines, and S and C
            // are sales that must not change.
            file.exec(QStringLiteral(
                "DELETE FROM order_items; DELETE FROM orders; "
                "INSERT INTO orders (id, order_amount, total_tax, customer_id, created_at) VALUES "
                "('S', 23.86, 3.11, NULL, 0), ('R', -20.75, -3.11, 'refund:S', 0), "
                "('H', -2.01, -0.01, 'refund:S', 0), ('E', -5, -1, 'refund:S', 0), ('C', 9, 1, 'c1', 0); "
                "INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, tax) VALUES "
                "('S1', 'S', 'p', 'Tea', 1, 20.75, 3.11), ('R1', 'R', 'p', 'Tea', -1, 20.75, 3.11), "
                "('H1', 'H', 'p', 'Tea', -1, 1.005, 0.005), ('H2', 'H', 'q', 'Mint', -2, 0.5, 0), "
                "('C1', 'C', 'p', 'Tea', 1, 8, 1)"));
        }
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        SqliteFile file(path);
        // R has one line of -1 times 20.75 and 3.11, which is -23.86. For H the price 1.005
        // becomes 1.01 and the tax 0.005 becomes 0.01, so H1 gives -1.02; with H2's -1.00 that
        // makes -2.02. Rounding price and tax together would give only -2.01.
        const QList<std::pair<const char *, double>> amounts{
            {"S", 23.86}, {"R", -23.86}, {"H", -2.02}, {"E", -5}, {"C", 9}};
        for (const auto &[id, amount] : amounts)
            QVERIFY2(SqliteFile::sameValue(file.scalar(QStringLiteral("SELECT order_amount FROM orders WHERE id = ?"),
                                                       {QString::fromLatin1(id)}),
                                           amount),
                     id);
        // The step corrects the amount alone. Had it changed the tax too, the amount less the tax
        // would no longer give the refund's net value.
        QVERIFY(
            SqliteFile::sameValue(file.scalar(QStringLiteral("SELECT total_tax FROM orders WHERE id = 'R'")), -3.11));
    }

    // The server's figure of every product's stock and contact's balance of a file from before
    // it is what the row shows less its waiting effects: a change withdrawn after the upgrade
    // leaves the server's figure shown.
    void from31TheServersFiguresAreTheShownLessTheWaitingEffects()
    {
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, 31);
        {
            SqliteFile file(path);
            // The single waiting change, number 5, has two effects: it took 2 from P's stock and
            // added 0.5 to C's balance. Q has none, so its shown figure must be taken over as it
            // is.
            file.exec(QStringLiteral(
                "DELETE FROM sync_queue; DELETE FROM products; DELETE FROM contacts; "
                "INSERT INTO products (id, name, selling_price, quantity) VALUES ('P', 'Tea', 2, 8), ('Q', 'Mint', 1, "
                "4); "
                "INSERT INTO contacts (id, name, balance) VALUES ('C', 'Sara', -12.35); "
                "INSERT INTO sync_queue (id, entity_type, entity_id, operation, payload, endpoint, method) VALUES "
                "(5, 'order', 'O', 'create', '{}', '/order/store', 'POST'); "
                "INSERT INTO sync_effects (queue_id, record_table, record_id, amount) VALUES "
                "(5, 'products', 'P', -2), (5, 'contacts', 'C', 0.5)"));
        }
        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        // Opens the file anew on each call, so it reads what is stored at that moment.
        const auto server = [&path](const char *id) {
            return SqliteFile(path).scalar(QStringLiteral("SELECT server FROM sync_server_figures WHERE id = ?"),
                                           {QString::fromLatin1(id)});
        };
        // Shown less effect: P has 8 - (-2) = 10, Q has 4 - 0 = 4, and C has -12.35 - 0.5 =
        // -12.85.
        QVERIFY(SqliteFile::sameValue(server("products:P"), 10.0));
        QVERIFY(SqliteFile::sameValue(server("products:Q"), 4.0));
        QVERIFY(SqliteFile::sameValue(server("contacts:C"), -12.85));
        // Withdrawing the change must also undo its effects on the rows. P then shows the server's
        // 10 and C the server's -12.85, without a word from the server.
        waitForTask(database.transaction(
            [](db::Connection &c) { c.rawStatement(QStringLiteral("DELETE FROM sync_queue WHERE id = 5")); }));
        SqliteFile file(path);
        QVERIFY(
            SqliteFile::sameValue(file.scalar(QStringLiteral("SELECT quantity FROM products WHERE id = 'P'")), 10.0));
        QVERIFY(
            SqliteFile::sameValue(file.scalar(QStringLiteral("SELECT balance FROM contacts WHERE id = 'C'")), -12.85));
    }

    // The products' search index of a file from before it, from before its keys followed the
    // names (24: keyed by the product's rowid, kept by its own triggers), or from before a
    // product with an empty name had a key (26: writing one failed, "datatype mismatch", and
    // a file of 23 or 24 holding one could not be upgraded), holds every stored product (the
    // rows a text finds are those holding it, each entry under its product's key), in the
    // names' order, and follows the writes after the upgrade.
    void theSearchIndexHoldsTheStoredProducts_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("oldIndex");
        QTest::addColumn<bool>("emptyNameWritable"); // before the upgrade
        // This version has no search index, so the upgrade has to create it and fill it from the
        // stored products.
        QTest::newRow("from 23, no index") << 23 << QString() << true;
        QTest::newRow("from 24, keyed by rowid")
            << 24
            << QStringLiteral(
                   "CREATE VIRTUAL TABLE \"products_search\" USING fts5(\"name\", \"name_ar\", \"code\", "
                   "content='products', tokenize='trigram', columnsize=0); "
                   "CREATE TRIGGER \"products_search_added\" AFTER INSERT ON \"products\" BEGIN INSERT INTO "
                   "\"products_search\" (rowid, \"name\", \"name_ar\", \"code\") VALUES (NEW.rowid, NEW.\"name\", "
                   "NEW.\"name_ar\", NEW.\"code\"); END; "
                   "CREATE TRIGGER \"products_search_removed\" AFTER DELETE ON \"products\" BEGIN INSERT INTO "
                   "\"products_search\" (\"products_search\", rowid, \"name\", \"name_ar\", \"code\") VALUES "
                   "('delete', OLD.rowid, OLD.\"name\", OLD.\"name_ar\", OLD.\"code\"); END; "
                   "INSERT INTO \"products_search\" (\"products_search\") VALUES ('rebuild')")
            << true;
        // The index of today but for an empty name's key (NULL).
        const db::TrigramIndex &index = productsearch::index();
        // Today's statements are turned back into the earlier form by wrapping each order key in a
        // CASE without ELSE, which gives NULL for an empty name. If the way the key is written
        // changes, this text follows it.
        QStringList unkeyedEmptyName;
        for (QString statement : index.createStatements() + QStringList{index.fillStatement()}) {
            // The key is written for a row by that row's prefix, so each of the three prefixes the
            // statements use needs its own replacement: the triggers' NEW and OLD, and the table
            // itself in the filling.
            for (const QString &row : {QStringLiteral("NEW"), QStringLiteral("OLD"), QStringLiteral("\"products\"")})
                statement.replace(
                    index.orderKey(row),
                    QStringLiteral("(CASE WHEN %1.\"name\" <> '' THEN %2 END)").arg(row, index.orderKey(row)));
            unkeyedEmptyName << statement;
        }
        QTest::newRow("from 26, an empty name unkeyed") << 26 << unkeyedEmptyName.join(QStringLiteral("; ")) << false;
    }
    void theSearchIndexHoldsTheStoredProducts()
    {
        QFETCH(int, version);
        QFETCH(QString, oldIndex);
        QFETCH(bool, emptyNameWritable);
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, version);
        if (!oldIndex.isEmpty())
            SqliteFile(path).exec(oldIndex);
        // Written by a separate connection, so the entries of an old index come from that file's
        // own triggers. Product b has neither an Arabic name nor a code and checks that NULL
        // columns do no harm.
        SqliteFile(path).exec(
            QStringLiteral("INSERT INTO products (id, name, name_ar, code, selling_price) VALUES "
                           "('a', 'Green Tea', 'شاي أخضر', '6291041500213', 1), ('b', 'Black tea', NULL, NULL, 1), "
                           "('c', 'Coffee', 'قهوة', '6291041500220', 1)"));
        const QString emptyName = QStringLiteral("INSERT INTO products (id, name, name_ar, code, selling_price) "
                                                 "VALUES ('d', '', 'زعفران', '6291041500244', 1)");
        // Where the old file accepts an empty name, the row is there before the upgrade and the
        // filling must cope with it. Where it does not, the refusal is checked here and the same
        // row is written after the upgrade.
        if (emptyNameWritable)
            SqliteFile(path).exec(emptyName);
        else
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, SqliteFile(path).exec(emptyName));
        // An entry not under its product's key is "stale".
        const auto found = [&path](const QString &text) {
            QStringList ids;
            // The low bits of an entry's key hold the product's rowid, and the mask picks them:
            // with 4 such bits it would be 15. The join also demands that the whole key equals the
            // product's present order key. An entry that fails this finds no partner in the LEFT
            // JOIN and comes out as stale. The inner double quotes make the text one phrase for
            // MATCH.
            for (const auto &row : SqliteFile(path).query(
                     QStringLiteral("SELECT ifnull(p.id, 'stale') FROM products_search s LEFT JOIN products p ON "
                                    "p.rowid = (s.rowid & %1) AND %2 = s.rowid WHERE products_search MATCH ? "
                                    "ORDER BY s.rowid")
                         .arg((1 << db::TrigramIndex::rowidBits) - 1)
                         .arg(productsearch::index().orderKey(QStringLiteral("p"))),
                     {QStringLiteral("\"%1\"").arg(text)}))
                ids << row.at(0).toString();
            return ids;
        };
        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        if (!emptyNameWritable)
            QVERIFY_THROWS_NO_EXCEPTION(
                waitForTask(database.run([&emptyName](db::Connection &c) { c.rawStatement(emptyName); })));
        // The capitals find both spellings, and b comes before a because the entries are ordered
        // by name: Black tea, then Green Tea.
        QCOMPARE(found(QStringLiteral("TEA")), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
        QCOMPARE(found(QStringLiteral("شاي")), QStringList({QStringLiteral("a")}));
        // Only c's code, ending in 500220, contains these digits; the codes of a and d go on with
        // 1 and 4 after the first 2.
        QCOMPARE(found(QStringLiteral("0022")), QStringList({QStringLiteral("c")}));
        QCOMPARE(found(QStringLiteral("زعفران")), QStringList({QStringLiteral("d")}));
        // The empty name of d sorts before Coffee and Green Tea. Product b has no code and is not
        // found.
        QCOMPARE(found(QStringLiteral("629")),
                 QStringList({QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("a")}));
        // The key follows the name, so a rename has to move the entry and not just change its
        // text. Product d goes from the front to the end this way.
        waitForTask(database.run([](db::Connection &c) {
            c.rawStatement(QStringLiteral("UPDATE products SET name = 'Coffee tea' WHERE id = 'c'"));
            c.rawStatement(QStringLiteral("DELETE FROM products WHERE id = 'a'"));
            c.rawStatement(QStringLiteral("UPDATE products SET name = 'Saffron tea' WHERE id = 'd'"));
        }));
        QCOMPARE(found(QStringLiteral("tea")),
                 QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(found(QStringLiteral("شاي")), QStringList());
        // A single hit shows that the rename left no second entry behind under the old key.
        QCOMPARE(found(QStringLiteral("زعفران")), QStringList({QStringLiteral("d")}));
        waitForTask(database.run(
            [](db::Connection &c) { c.rawStatement(QStringLiteral("DELETE FROM products WHERE id = 'd'")); }));
        QCOMPARE(found(QStringLiteral("زعفران")), QStringList());
        // FTS5 takes its check as an INSERT into the column named after the table. It gives no
        // rows when the index holds together, hence the empty list.
        QCOMPARE(SqliteFile(path).query(
                     QStringLiteral("INSERT INTO products_search (products_search) VALUES ('integrity-check')")),
                 QList<QVariantList>());
    }

    void from16VersionsIdempotencyKeysAndThreeNewTables()
    {
        TestScope test;
        OldDatabaseFile::build(databasePath(test), 16);
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        SqliteFile file(databasePath(test));
        // These six tables gained their version column after 16, and the rows already stored must
        // start at 1. The count of 3 is what the old file is built with.
        for (const char *table : {"products", "contacts", "categories", "brands", "units", "vouchers"}) {
            const auto rows = file.rows(QString::fromLatin1(table));
            QCOMPARE(rows.size(), 3);
            for (const auto &row : rows)
                QCOMPARE(row.value(QStringLiteral("version")), QVariant::fromValue<qint64>(1));
        }
        const auto queue = file.rows(QStringLiteral("sync_queue"));
        QCOMPARE(queue.size(), 3);
        for (const auto &row : queue)
            QCOMPARE(row.value(QStringLiteral("idempotency_key")), QVariant(QString()));
        // The tables are new to this file, so reading them without an error shows that they exist,
        // and no step may put rows into them.
        for (const char *table : {"sync_archive", "goods_received_notes", "goods_received_note_items"})
            QCOMPARE(file.rows(QString::fromLatin1(table)).size(), 0);
    }

    void from7ProductsKeepEveryValueAndGainTheNewColumns()
    {
        TestScope test;
        const auto written = OldDatabaseFile::build(databasePath(test), 7);
        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        // Read through the application's own Product, so the mapping from columns to fields is
        // tested on a file whose added columns stand last.
        auto products = waitForTask(database.select(database.products()).get());
        std::sort(products.begin(), products.end(), byId);
        QCOMPARE(products.size(), 3);
        const auto &before = written.value(QStringLiteral("products"));
        for (qsizetype i = 0; i < products.size(); ++i) {
            const Product &product = products.at(i);
            QCOMPARE(product.id, before.at(i).value(QStringLiteral("id")).toString());
            QCOMPARE(product.name, before.at(i).value(QStringLiteral("name")).toString());
            QCOMPARE(product.quantity, before.at(i).value(QStringLiteral("quantity")).toDouble());
            QCOMPARE(product.reorderLevel, before.at(i).value(QStringLiteral("reorder_level")).toLongLong());
            // The column holds seconds since 1970, so the date is turned back into seconds before
            // it is compared with the raw value.
            QCOMPARE(product.updatedAt.toSecsSinceEpoch(),
                     before.at(i).value(QStringLiteral("updated_at")).toLongLong());
            // The two expiry fields have no value in an old row, while the switch and the version
            // take their defaults, false and 1.
            QVERIFY(!product.expiryDate);
            QVERIFY(!product.expiryAlertDays);
            QCOMPARE(product.multiUnitEnabled, false);
            QCOMPARE(product.version, qint64(1));
        }
        SqliteFile file(databasePath(test));
        const QStringList columns = names(file.columns(QStringLiteral("products")));
        // Places 19 to 22 are the last four columns the version 7 file had. They stay where they
        // were, and the later ones follow from place 23 in the order of their steps.
        QCOMPARE(columns.mid(19, 4),
                 QStringList({QStringLiteral("synced"), QStringLiteral("last_synced"), QStringLiteral("created_at"),
                              QStringLiteral("updated_at")}));
        QCOMPARE(columns.mid(23),
                 QStringList({QStringLiteral("expiry_date"), QStringLiteral("expiry_alert_days"),
                              QStringLiteral("multi_unit_enabled"), QStringLiteral("version")}));
    }

    void from6AStoredWholeQuantityReadsAsAReal()
    {
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, 6);
        {
            SqliteFile file(path);
            // The old column keeps a whole number as an integer, which the next check confirms.
            // Without that the slot would not test any conversion.
            file.exec(QStringLiteral("UPDATE products SET quantity = 3"));
            QCOMPARE(file.scalar(QStringLiteral("SELECT typeof(quantity) FROM products LIMIT 1")).toString(),
                     QStringLiteral("integer"));
        }
        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        const auto products = waitForTask(database.select(database.products()).get());
        QCOMPARE(products.size(), 3);
        for (const Product &product : products)
            QCOMPARE(product.quantity, 3.0);
        SqliteFile file(path);
        // DISTINCT leaves one word per storage type, so a single row left unconverted would give
        // two words and fail.
        QCOMPARE(file.scalar(QStringLiteral("SELECT group_concat(DISTINCT typeof(quantity)) FROM products")).toString(),
                 QStringLiteral("real"));
    }

    void currentOrNewerFileRunsNoStep_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("refused");
        QTest::newRow("current") << AppDatabase::schemaVersion(featureManifests()) << false;
        // Opening this file must fail, since the application knows no steps for that version and
        // cannot tell what its tables mean.
        QTest::newRow("newer") << newerVersion << true;
    }

    // A newer file is refused with both versions named and left exactly as it was: taken
    // and relabelled, a later application would upgrade it again over changed tables.
    void currentOrNewerFileRunsNoStep()
    {
        QFETCH(int, version);
        QFETCH(bool, refused);
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, version);
        // Taken before the database opens, so anything the opening changes shows against it.
        const QString before = describeFile(path);
        const QStringList indexesBefore = indexesOf(path);
        StatementRecorder recorder;
        AppDatabase &database = test.scope().appDatabase();
        // openedVersion turns the refusal into -1, so one comparison serves both rows.
        QCOMPARE(openedVersion(database), refused ? -1 : AppDatabase::schemaVersion(featureManifests()));
        // Holds in both cases: the current file needs no step, and the newer one is refused before
        // any step could run. The search index built on opening does not come through this hook.
        QVERIFY(recorder.statements.isEmpty());
        if (refused) {
            QVERIFY(database.openFailure());
            QCOMPARE(database.openFailure()->messageEn(),
                     QStringLiteral("The shop's data cannot be opened: the database file is of version %1, made by a "
                                    "newer version of the app; this version reads files up to version %2. The "
                                    "database file was left as it is.")
                         .arg(newerVersion)
                         .arg(AppDatabase::schemaVersion(featureManifests())));
            // For the Arabic text only the two numbers are checked, so its wording can change
            // without touching this test.
            QVERIFY(database.openFailure()->messageAr().contains(QString::number(newerVersion)));
            QVERIFY(database.openFailure()->messageAr().contains(
                QString::number(AppDatabase::schemaVersion(featureManifests()))));
            // The refusal must not leave a trace: no new version number, no table, no index.
            QCOMPARE(describeFile(path), before);
            QCOMPARE(indexesOf(path), indexesBefore);
            return;
        }
        // The opening builds the search index this file lacks, as it does after a first sync
        // that stopped while it was left out; apart from it the file is as it was.
        {
            SqliteFile file(path);
            QCOMPARE(file.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"),
                                 {productsearch::index().name()})
                         .toInt(),
                     1);
            // Removing the index brings the file back to the form the first description was made
            // from, so that the texts can be compared as a whole.
            for (const QString &drop : productsearch::index().dropStatements())
                file.exec(drop);
        }
        QCOMPARE(describeFile(path), before);
        // Unlike the refused file, this one gains the application's indexes on opening, as they do
        // not depend on the schema version.
        QCOMPARE(indexesOf(path), m_newIndexes);
    }

    // After a failed attempt that was not all-or-nothing, a table of a later step may exist.
    void creatingATableThatExistsKeepsItsRows()
    {
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, 19);
        QList<QVariantMap> notes;
        {
            SqliteFile file(path);
            const auto table = SchemaHistory::instance().table(QStringLiteral("goods_received_notes"));
            // Puts the table into a version 19 file ahead of the step that creates it, in its
            // current form and with two rows.
            file.exec(SchemaHistory::createSql(table, AppDatabase::schemaVersion(featureManifests())));
            notes = OldDatabaseFile::insertRows(file, table, AppDatabase::schemaVersion(featureManifests()), 2);
        }
        // A step that used a plain CREATE TABLE would fail on the table already there, and one
        // that dropped it first would lose the two rows. Only a step that accepts the table passes
        // both this and the checks below.
        QCOMPARE(openedVersion(test.scope().appDatabase()), AppDatabase::schemaVersion(featureManifests()));
        SqliteFile file(path);
        const auto stored = file.rows(QStringLiteral("goods_received_notes"));
        QCOMPARE(stored.size(), notes.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            for (auto it = notes.at(i).cbegin(); it != notes.at(i).cend(); ++it)
                QVERIFY(SqliteFile::sameValue(stored.at(i).value(it.key()), it.value()));
        }
    }

    void aFailingStatementLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<bool>("laterStartSucceeds");
        // Each text picks the point of failure: the upgrade stops at the first statement that
        // starts with it. Together the rows cover the first step, the middle of the rebuild and
        // the filling of the search index.
        QTest::newRow("first statement") << 1 << QStringLiteral("CREATE TABLE IF NOT EXISTS \"brands\"") << true;
        // The space at the end matters: it keeps the text from matching a table whose name merely
        // begins with products, such as products_tmp.
        QTest::newRow("rebuild, products dropped") << 5 << QStringLiteral("INSERT INTO products ") << true;
        QTest::newRow("rebuild, last table") << 6 << QStringLiteral("DROP TABLE stock_take_items_tmp") << true;
        QTest::newRow("last statement") << 20 << QStringLiteral("ALTER TABLE purchase_order_items") << true;
        QTest::newRow("search index filled") << 23 << QStringLiteral("INSERT INTO \"products_search\"") << true;
        QTest::newRow("search index filled again") << 24 << QStringLiteral("INSERT INTO \"products_search\"") << true;
        QTest::newRow("search index rebuilt") << 26 << QStringLiteral("INSERT INTO \"products_search\"") << true;
    }

    void aFailingStatementLeavesTheFileAsItWas()
    {
        QFETCH(int, version);
        QFETCH(QString, failOn);
        QFETCH(bool, laterStartSucceeds);
        TestScope test;
        const QString path = databasePath(test);
        OldDatabaseFile::build(path, version);
        const QString before = describeFile(path);

        {
            // Created before the database, so it is destroyed after it, and the hook stays valid
            // for as long as this database can use it.
            StatementRecorder recorder;
            recorder.failOn = failOn;
            AppDatabase database(openConnection(test.documentsDir()), featureManifests());
            QVERIFY_THROWS_EXCEPTION(db::SqliteException, open(database));
            // Statements were issued, so the upgrade had begun; without this the unchanged file
            // would prove nothing about undoing.
            const qsizetype issued = recorder.statements.size();
            QVERIFY(issued > 0);
            // The failure is kept for the run: no second attempt, every statement fails.
            QVERIFY_THROWS_EXCEPTION(db::SqliteException, open(database));
            QCOMPARE(recorder.statements.size(), issued);
        }
        // Compared after the failed database object is gone, and for the whole content: steps that
        // had already succeeded must be undone as well, along with the version.
        QCOMPARE(describeFile(path), before);

        if (laterStartSucceeds) {
            // A new object is needed because the first one keeps its failure. The recorder is gone
            // too, so the same statement now goes through.
            AppDatabase database(openConnection(test.documentsDir()), featureManifests());
            QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
            QCOMPARE(SqliteFile(path).tableNames(), m_newTables);
        }
    }

    // An older release rebuilt products without a transaction; where it stopped decides
    // whether the copy or the table holds the rows.
    void aCopyLeftByAnInterruptedOlderRebuildIsResolved_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("leftOver");
        // CREATE TABLE AS copies the rows but neither the key nor the constraints, so the copy can
        // supply data but cannot simply be renamed into place.
        const QString copied = QStringLiteral("CREATE TABLE products_tmp AS SELECT * FROM products;");
        QTest::newRow("only the copy") << 6 << copied + QStringLiteral("DROP TABLE products;");
        QTest::newRow("only the copy, a step before the rebuild still to run")
            << 5 << copied + QStringLiteral("DROP TABLE products;");
        // Both tables exist here and the rows are only in the copy. Treating the copy as leftover
        // because products exists would lose all products.
        QTest::newRow("the copy and the table made again, still empty")
            << 6
            << copied + QStringLiteral("DROP TABLE products; CREATE TABLE products (id TEXT NOT NULL PRIMARY KEY)");
        // The opposite case: products still has all its rows, so the copy adds nothing and taking
        // both would double them.
        QTest::newRow("the copy beside the whole table") << 6 << copied;
        // An empty copy must not replace the filled table, so its mere existence cannot decide
        // which one is used.
        QTest::newRow("an empty stray copy") << 6 << QStringLiteral("CREATE TABLE products_tmp (id TEXT)");
    }

    void aCopyLeftByAnInterruptedOlderRebuildIsResolved()
    {
        QFETCH(int, version);
        QFETCH(QString, leftOver);
        TestScope test;
        const QString path = databasePath(test);
        const auto written = OldDatabaseFile::build(path, version);
        SqliteFile(path).exec(leftOver);

        AppDatabase &database = test.scope().appDatabase();
        QCOMPARE(openedVersion(database), AppDatabase::schemaVersion(featureManifests()));
        // Equal table names also mean that products_tmp is gone, whichever of the two held the
        // rows.
        QCOMPARE(SqliteFile(path).tableNames(), m_newTables);
        auto products = waitForTask(database.select(database.products()).get());
        std::sort(products.begin(), products.end(), byId);
        const auto &before = written.value(QStringLiteral("products"));
        // The count catches lost and doubled rows before the loop compares them by place.
        QCOMPARE(products.size(), before.size());
        for (qsizetype i = 0; i < products.size(); ++i) {
            QCOMPARE(products.at(i).id, before.at(i).value(QStringLiteral("id")).toString());
            QCOMPARE(products.at(i).name, before.at(i).value(QStringLiteral("name")).toString());
        }
    }

    // A feature's upgrade step is the schema version by itself being there: a new file is made
    // at it with the feature's table, and a file at core's last version takes the step and
    // keeps its rows.
    void aFeaturesStepRaisesTheVersion()
    {
        // Both sets of manifests differ only in the made-up feature, so every difference between
        // the files below comes from its step.
        const FeatureManifests coreOnly({});
        static constexpr FeatureManifests::Declare parcelsFeature[] = {&declareParcels};
        const FeatureManifests withParcels(parcelsFeature);
        const int coreLast = AppDatabase::schemaVersion(coreOnly);
        QCOMPARE(AppDatabase::schemaVersion(withParcels), coreLast + 1);
        // The older files the other tests build know the feature's table from its definition.
        const SchemaHistory history(sourcePath(QStringLiteral("tests/core/db/data/schema_history.txt")), withParcels);
        // One table more at the feature's version than at core's last, so the history takes the
        // table in at the step's version and not before.
        QCOMPARE(history.tablesAt(coreLast).size() + 1, history.tablesAt(coreLast + 1).size());
        // The statement built from the history has to be the same text as the table class's own,
        // or old files built by these tests would differ from real ones.
        QCOMPARE(SchemaHistory::createSql(history.table(QStringLiteral("test_parcels")), coreLast + 1),
                 TestParcelsTable::instance().createTableStatement());

        QTemporaryDir fresh;
        {
            // The block closes the database before the file is read or opened again; the two
            // blocks for the older file rely on the same.
            AppDatabase database(openConnection(fresh.path()), withParcels);
            QCOMPARE(openedVersion(database), coreLast + 1);
        }
        const QStringList freshTables = SqliteFile(QDir(fresh.path()).filePath(AppDatabase::fileName)).tableNames();
        QVERIFY(freshTables.contains(QStringLiteral("test_parcels")));

        QTemporaryDir older;
        {
            AppDatabase database(openConnection(older.path()), coreOnly);
            // The insert is the first statement and so creates the file at core's last version.
            // Its row is the one looked for after the feature's step.
            waitForTask(database.into(database.products())
                            .insert(ProductsCompanion::insert(
                                {.id = QStringLiteral("p1"), .name = QStringLiteral("Tea"), .sellingPrice = 1.0})));
            QCOMPARE(openedVersion(database), coreLast);
        }
        // Confirms that the file really lacks the table, so its presence at the end can only come
        // from the step.
        QVERIFY(!SqliteFile(QDir(older.path()).filePath(AppDatabase::fileName))
                     .tableNames()
                     .contains(QStringLiteral("test_parcels")));
        {
            AppDatabase database(openConnection(older.path()), withParcels);
            QCOMPARE(openedVersion(database), coreLast + 1);
            QCOMPARE(waitForTask(database.select(database.products()).get()).size(), 1);
        }
        // Both ways must lead to the same tables: created at once in a new file, or added by the
        // step to an older one.
        QCOMPARE(SqliteFile(QDir(older.path()).filePath(AppDatabase::fileName)).tableNames(), freshTables);
    }
};

LEDROVA_DB_TEST(TestSchemaUpgrade)
#include "tst_schema_upgrade.moc"
