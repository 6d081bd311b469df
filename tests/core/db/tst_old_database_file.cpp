/*
 * Builds database files of old schema versions with OldDatabaseFile::build, reopens each through
 * SqliteFile and checks what is really on disk. One test goes through versions 1 to 20 and
 * compares the version number, the table count and the stored rows with the map that build
 * returns. The other two hold single versions to exact column names, column order and types, on
 * both sides of the change at version 7. Every file lies in a QTemporaryDir of the test that made
 * it, and the SqliteFile is declared after that directory, so it is destroyed before the directory
 * is removed.
 */
#include "db_test_registry.h"
#include "old_database_file.h"
#include "sqlite_file.h"
#include "support/test_environment.h"

#include <QTemporaryDir>

// The old files must look the way the releases left them, or the upgrade tests prove nothing.
class TestOldDatabaseFile : public QObject
{
    Q_OBJECT

    static QStringList columnNames(SqliteFile &file, const QString &table)
    {
        QStringList names;
        for (const auto &column : file.columns(table))
            names.append(column.name);
        return names;
    }

private Q_SLOTS:
    void everyVersionHoldsItsTablesAndRows_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("tableCount");
        // Pairs of schema version and number of tables. A version that adds no table repeats the
        // count before it, as 5 to 7 stay at 19. A version without a pair here is not tested.
        const QList<std::pair<int, int>> counts = {{1, 9},   {2, 11},  {3, 13},  {4, 15},  {5, 19},  {6, 19},  {7, 19},
                                                   {8, 20},  {9, 21},  {10, 25}, {11, 25}, {12, 25}, {13, 25}, {14, 26},
                                                   {15, 29}, {16, 30}, {17, 30}, {18, 30}, {19, 31}, {20, 33}};
        for (const auto &[version, tables] : counts)
            QTest::addRow("schema %d", version) << version << tables;
    }

    void everyVersionHoldsItsTablesAndRows()
    {
        QFETCH(int, version);
        QFETCH(int, tableCount);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.db"));
        const auto written = OldDatabaseFile::build(path, version);

        SqliteFile file(path);
        QCOMPARE(file.userVersion(), version);
        // The fixed count is held against both the file and the returned map, so a table lacking
        // in both still fails.
        QCOMPARE(file.tableNames().size(), tableCount);
        QCOMPARE(written.size(), tableCount);
        for (auto table = written.begin(); table != written.end(); ++table) {
            const auto stored = file.rows(table.key());
            // A failed QCOMPARE returns from the test, so the loop below starts only with exactly
            // three stored rows.
            QCOMPARE(stored.size(), 3);
            for (int i = 0; i < stored.size(); ++i) {
                // The names are compared first: the loop below goes through the stored names only
                // and would miss a column that is just in the written row.
                QCOMPARE(stored.at(i).keys(), table.value().at(i).keys());
                for (const auto &name : stored.at(i).keys())
                    QVERIFY2(SqliteFile::sameValue(stored.at(i).value(name), table.value().at(i).value(name)),
                             qPrintable(table.key() + QLatin1Char('.') + name));
            }
        }
    }

    // Before version 7 the four rebuilt tables had exactly the columns of the rebuild's own
    // definitions, in that order, with whole-number quantities; products got reorder_level
    // only at version 6.
    void rebuiltTablesStandAsTheRebuildExpects()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.db"));
        // Version 6 is the last one before the rebuild and already has reorder_level.
        OldDatabaseFile::build(path, 6);
        SqliteFile file(path);
        // Joining the names with spaces checks names, order and number in one comparison. Each
        // piece of the literal but the last must end in a space, or two names run together.
        const QString products = QStringLiteral(
            "id server_id name name_ar code selling_price purchase_price quantity tax discount discount_type "
            "category_id brand_id unit_id supplier_id image product_type active reorder_level synced "
            "last_synced "
            "created_at updated_at");
        QCOMPARE(columnNames(file, QStringLiteral("products")).join(u' '), products);
        QCOMPARE(columnNames(file, QStringLiteral("order_items")).join(u' '),
                 QStringLiteral("id order_id product_id product_name quantity price tax discount"));
        QCOMPARE(columnNames(file, QStringLiteral("purchase_order_items")).join(u' '),
                 QStringLiteral("id purchase_order_id product_id quantity unit_price tax discount total "
                                "received_quantity synced"));
        QCOMPARE(columnNames(file, QStringLiteral("stock_take_items")).join(u' '),
                 QStringLiteral("id stock_take_id product_id product_name system_quantity counted_quantity "
                                "variance notes synced"));
        // Counted from zero, column 7 is quantity.
        QCOMPARE(file.columns(QStringLiteral("products")).at(7).type, QStringLiteral("INTEGER"));

        QTemporaryDir before;
        OldDatabaseFile::build(before.filePath(QStringLiteral("old.db")), 5);
        SqliteFile five(before.filePath(QStringLiteral("old.db")));
        QVERIFY(!columnNames(five, QStringLiteral("products")).contains(QStringLiteral("reorder_level")));

        QTemporaryDir appended;
        OldDatabaseFile::build(appended.filePath(QStringLiteral("old.db")), 6,
                               OldDatabaseFile::Layout::ReorderLevelAppended);
        SqliteFile six(appended.filePath(QStringLiteral("old.db")));
        // In this layout reorder_level comes last instead of 19th. The size of 23, the same as in
        // the list above, shows that it moved and was not added a second time.
        QCOMPARE(columnNames(six, QStringLiteral("products")).last(), QStringLiteral("reorder_level"));
        QCOMPARE(columnNames(six, QStringLiteral("products")).size(), 23);
    }

    void laterColumnsAreMissingAndRealsAreRealFromVersion7()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.db"));
        OldDatabaseFile::build(path, 16);
        SqliteFile file(path);
        QVERIFY(!columnNames(file, QStringLiteral("products")).contains(QStringLiteral("version")));
        QVERIFY(columnNames(file, QStringLiteral("products")).contains(QStringLiteral("multi_unit_enabled")));
        QVERIFY(!columnNames(file, QStringLiteral("sync_queue")).contains(QStringLiteral("idempotency_key")));
        QVERIFY(!columnNames(file, QStringLiteral("purchase_orders")).contains(QStringLiteral("invoice_status")));
        QCOMPARE(file.columns(QStringLiteral("products")).at(7).type, QStringLiteral("REAL"));
        // typeof gives the storage class of the value itself, not the declared type. A REAL column
        // turns whole numbers into reals as they are stored, so even a quantity of 3 must answer
        // "real".
        QCOMPARE(file.scalar(QStringLiteral("SELECT typeof(quantity) FROM products LIMIT 1")).toString(),
                 QStringLiteral("real"));
    }
};

LEDROVA_DB_TEST(TestOldDatabaseFile)
#include "tst_old_database_file.moc"
