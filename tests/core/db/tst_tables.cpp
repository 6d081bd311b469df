/*
 * Checks the database schema from three sides: what SQLite holds after a sparse insert, what the
 * schema on file declares, and what the generated row types accept at compile time. Data functions
 * pack an insert as a Write closure, and the matching test opens a TestScope, runs the closure on
 * its database and reads the result back through raw SQL or typed queries. Raw reads go through
 * typeof and quote, so a value of the wrong storage class fails even if it would convert. Expected
 * ids, single rows and zero counts rely on tables that start empty.
 */
#include "app/feature_manifests.h"
#include "core/db/app_database.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <functional>

using namespace fixtures;

using Write = std::function<void(AppDatabase &)>;
// Column name → its stored value as "typeof:quote" (such as "real:0.0", "null:NULL"), or
// "now" for the insert time.
using Stored = QMap<QString, QString>;
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace below. It lets test data columns carry a Stored value.
Q_DECLARE_METATYPE(Stored)

namespace {
// A whole second in UTC, so the stored form does not depend on the machine's time zone and loses
// nothing when cut to seconds: it is expected as integer:1773480600.
const QDateTime day = QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);

// The unnamed first argument serves only to deduce Tbl. The companion's type depends on Tbl and is
// not deduced itself, which is why callers may pass a bare braced list of members for it.
template <typename Tbl> Write insertInto(const Tbl &, typename Tbl::Companion companion)
{
    // The companion is captured by value because the closure outlives the data function that
    // builds it and may run several times, as the key reuse test does. No database exists yet at
    // that point, so it arrives as an argument. An exception from the insert passes through to the
    // caller.
    return [companion](AppDatabase &db) {
        const auto &table = Tbl::instance();
        waitForTask(db.into(table).insert(companion));
    };
}

// The single row of `table`, each column as typeof():quote() of what SQLite holds.
Stored storedRow(AppDatabase &db, const QString &table, const QStringList &columns)
{
    // quote() turns NULL into the text NULL, so the concatenation gives "null:NULL". Joining the
    // bare column would make the whole expression NULL and hide the type. typeof() keeps integer 1
    // and real 1.0 apart.
    QStringList selected;
    for (const QString &column : columns)
        selected << QStringLiteral("typeof(\"%1\") || ':' || quote(\"%1\") AS \"%1\"").arg(column);
    const auto rows = waitForTask(
        db.customSelect(QStringLiteral("SELECT %1 FROM \"%2\"").arg(selected.join(QStringLiteral(", ")), table)));
    Stored stored;
    // With no row or more than one the map stays empty. Lookups in it then give empty strings,
    // which match no expected value, so the caller's comparison fails instead of picking some row.
    if (rows.size() == 1) {
        for (const QString &column : columns)
            stored.insert(column, rows.first().read<QString>(column));
    }
    return stored;
}

// An aggregate without GROUP BY gives one row even for an empty table, so first() has a row to
// read and the result is 0.
qint64 count(AppDatabase &db, const QString &table)
{
    return waitForTask(db.customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(table)))
        .first()
        .read<qint64>(QStringLiteral("n"));
}

// A column as the file declares it (PRAGMA table_info).
struct FileColumn
{
    QString name;
    QString type;
    bool notNull = false;
    bool hasDefault = false;
    // True for a column that is part of the primary key, including a key made of several columns.
    bool key = false;
};

QList<FileColumn> fileColumns(AppDatabase &db, const QString &table)
{
    QList<FileColumn> columns;
    // notnull is a keyword in SQLite, so the column name has to be quoted, and the alias gives it
    // a plain name to read by. Only the presence of a default is taken, not its text.
    for (const db::QueryRow &row : waitForTask(
             db.customSelect(QStringLiteral("SELECT name, type, \"notnull\" AS not_null, dflt_value IS NOT NULL AS "
                                            "has_default, pk FROM pragma_table_info(?)"),
                             {table}))) {
        // pk is 0 outside the primary key and otherwise the column's position in it, counted from
        // 1. The second column of a compound key has 2, hence the test for greater than 0.
        columns.append({row.read<QString>(QStringLiteral("name")), row.read<QString>(QStringLiteral("type")),
                        row.read<bool>(QStringLiteral("not_null")), row.read<bool>(QStringLiteral("has_default")),
                        row.read<qint64>(QStringLiteral("pk")) > 0});
    }
    return columns;
}

QString memberOf(const db::TableBase &table, const QString &column)
{
    for (const db::ColumnInfo &info : table.columns()) {
        if (info.sqlName() == column)
            return info.memberName();
    }
    // The placeholder cannot equal a real member name, so a column that the table class does not
    // know makes the caller's comparison fail with the column's name in the message.
    return QStringLiteral("<no member for %1>").arg(column);
}

// An empty insert is refused before SQLite, naming by member what the file requires: every
// NOT NULL column without a default that SQLite does not assign (an INTEGER key).
template <typename Tbl> void checkEmptyInsert(AppDatabase &db, const Tbl &table)
{
    // Filled in the order the file declares its columns and later compared as a list, so the
    // exception has to name the members in that same order, not merely the same set.
    QStringList required;
    for (const FileColumn &column : fileColumns(db, table.tableName())) {
        // A status declared NOT NULL without a default is required, while a retry count with a
        // default of 0 is not. A text key stays required because nothing assigns it, unlike an
        // INTEGER key. The type is compared exactly, so INT would not count as INTEGER here.
        if (column.notNull && !column.hasDefault && !(column.key && column.type == QLatin1String("INTEGER")))
            required << memberOf(table, column.name);
    }
    try {
        waitForTask(db.into(table).insert(typename Tbl::Companion{}));
        // Getting here means the insert was accepted, which is right only for a table that
        // requires nothing. A failed check returns from this helper alone, so the calling test
        // goes on to the next table and can report several tables in one run.
        QVERIFY2(required.isEmpty(), qPrintable(table.tableName() + QStringLiteral(": the insert was not refused")));
    } catch (const db::InvalidDataException &error) {
        QVERIFY2(error.offendingMembers() == required,
                 qPrintable(table.tableName() + QStringLiteral(": ") + error.offendingMembers().join(u',')
                            + QStringLiteral(", the file requires ") + required.join(u',')));
        // The refusal must leave no row behind, and since nothing else fills the table, the count
        // has to be 0.
        QCOMPARE(count(db, table.tableName()), 0);
    }
}

// Gives just the six members a writer has to supply. Id, status, retry count, priority and the
// rest stay absent, so the tests that use this row see the table's own defaults.
SyncQueueCompanion queueRow(const QString &entityId)
{
    return SyncQueueCompanion::insert({.entityType = QStringLiteral("order"),
                                       .entityId = entityId,
                                       .operation = QStringLiteral("create"),
                                       .payload = QStringLiteral("{}"),
                                       .endpoint = QStringLiteral("/orders"),
                                       .method = QStringLiteral("POST")});
}

// Built as a partial row directly, since SyncArchiveCompanion offers no insert form. Forgetting a
// member here would therefore still compile and be refused only when the insert runs.
SyncArchiveCompanion archiveRow(const QString &entityId)
{
    return {.entityType = QStringLiteral("order"),
            .entityId = entityId,
            .operation = QStringLiteral("create"),
            .payload = QStringLiteral("{}"),
            .endpoint = QStringLiteral("/orders"),
            .method = QStringLiteral("POST"),
            .originalCreatedAt = day};
}

// Leaves out the id, server id and creation time, which insertFormsTakeExactlyTheirMembers checks
// to be absent.
UnitConversionsCompanion conversion(double factor)
{
    return UnitConversionsCompanion::insert(
        {.fromUnitId = QStringLiteral("u-each"), .toUnitId = QStringLiteral("u-box"), .conversionFactor = factor});
}

// Whether a partial row offers an insert form, and which members that form takes.
template <typename C>
concept HasInsertForm = requires
{
    C::insert(typename C::Insert{});
};
// Id has to be the key's own type, qint64 or QString. With a type that does not convert, the
// concept would be false for that reason and not because the member is missing. It is false as
// well for a type without any insert form, so a negative result says something only together with
// HasInsertForm.
template <typename C, typename Id>
concept InsertFormTakesId = requires(Id id)
{
    C::insert(typename C::Insert{.id = id});
};
// Relies on the same rule as InsertFormTakesId: a missing member makes the expression invalid,
// which turns the concept false instead of stopping the build.
template <typename C>
concept InsertFormTakesCreatedAt = requires
{
    C::insert(typename C::Insert{.createdAt = QDateTime()});
};
} // namespace

// The tables beyond products and categories: the defaults, required members and insert
// forms that their writers rely on.
class TestTables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before the test of the same name and then runs that test once for each
    // row. The columns must be added before the first row, and their names must match the QFETCH
    // variables.
    void insertsLeaveTheRestToTheDefaults_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Write>("insert");
        QTest::addColumn<Stored>("expected");

        // The two unset texts differ: error_message stays NULL, while idempotency_key becomes an
        // empty text. The id is 1 because it is the first row in the table.
        QTest::newRow("queue row")
            << QStringLiteral("sync_queue") << insertInto(SyncQueueTable::instance(), queueRow("o1"))
            << Stored{{"id", "integer:1"},       {"status", "text:'pending'"},   {"retry_count", "integer:0"},
                      {"priority", "integer:1"}, {"error_message", "null:NULL"}, {"idempotency_key", "text:''"},
                      {"created_at", "now"}};
        // Two times with different sources: original_created_at is the one the writer passed, so
        // its exact seconds are known, while archived_at is filled in at the insert and can only
        // be checked against a range.
        QTest::newRow("archive row") << QStringLiteral("sync_archive")
                                     << insertInto(SyncArchiveTable::instance(), archiveRow("o1"))
                                     << Stored{{"id", "integer:1"},
                                               {"error_message", "null:NULL"},
                                               {"retry_count", "integer:0"},
                                               {"error_code", "text:''"},
                                               {"original_created_at",
                                                QStringLiteral("integer:%1").arg(day.toSecsSinceEpoch())},
                                               {"archived_at", "now"}};
        // The factor is passed as the whole number 12 but has to be held as a real, 12.0.
        QTest::newRow("unit conversion") << QStringLiteral("unit_conversions")
                                         << insertInto(UnitConversionsTable::instance(), conversion(12))
                                         << Stored{{"id", "integer:1"},
                                                   {"server_id", "null:NULL"},
                                                   {"conversion_factor", "real:12.0"},
                                                   {"synced", "integer:0"},
                                                   {"created_at", "now"}};
        QTest::newRow("attendance") << QStringLiteral("attendances")
                                    << insertInto(AttendancesTable::instance(),
                                                  AttendancesCompanion::insert({.id = QStringLiteral("a1"),
                                                                                .contactId = QStringLiteral("c1"),
                                                                                .date = day,
                                                                                .status = QStringLiteral("late")}))
                                    << Stored{{"date", QStringLiteral("integer:%1").arg(day.toSecsSinceEpoch())},
                                              {"status", "text:'late'"},
                                              {"check_in", "null:NULL"},
                                              {"check_out", "null:NULL"},
                                              {"hours_worked", "real:0.0"},
                                              {"notes", "null:NULL"},
                                              {"synced", "integer:0"}};
        // The number, type and contact are passed as null QStrings, and the first two are checked
        // to be stored as empty text, not NULL. That lets a writer without these values still
        // satisfy the required members.
        QTest::newRow("customer subscription")
            << QStringLiteral("customer_subscriptions")
            << insertInto(CustomerSubscriptionsTable::instance(),
                          CustomerSubscriptionsCompanion::insert({.id = QStringLiteral("s1"),
                                                                  .subscriptionNumber = QString(),
                                                                  .subscriptionTypeId = QString(),
                                                                  .contactId = QString(),
                                                                  .amount = 30.0,
                                                                  .startDate = day,
                                                                  .nextBillingDate = day.addMonths(1)}))
            << Stored{{"subscription_number", "text:''"},
                      {"subscription_type_id", "text:''"},
                      {"amount", "real:30.0"},
                      {"billing_cycle", "text:'monthly'"},
                      {"cycle_days", "null:NULL"},
                      {"end_date", "null:NULL"},
                      {"status", "text:'active'"},
                      {"auto_renew", "integer:1"},
                      {"total_billed", "real:0.0"},
                      {"total_paid", "real:0.0"},
                      {"created_at", "now"},
                      {"updated_at", "now"}};
        QTest::newRow("subscription invoice")
            << QStringLiteral("subscription_invoices")
            << insertInto(SubscriptionInvoicesTable::instance(),
                          SubscriptionInvoicesCompanion::insert({.id = QStringLiteral("i1"),
                                                                 .invoiceNumber = QStringLiteral("INV-1"),
                                                                 .subscriptionId = QStringLiteral("s1"),
                                                                 .billingDate = day,
                                                                 .dueDate = day,
                                                                 .amount = 30.0}))
            << Stored{{"status", "text:'pending'"}, {"voucher_id", "null:NULL"}, {"payment_voucher_id", "null:NULL"},
                      {"paid_at", "null:NULL"},     {"synced", "integer:0"},     {"created_at", "now"}};
        // The quantity is held as integer:5, where the return lines below work with real
        // quantities. A null product id is stored as empty text here too.
        QTest::newRow("goods received line")
            << QStringLiteral("goods_received_note_items")
            << insertInto(GoodsReceivedNoteItemsTable::instance(),
                          GoodsReceivedNoteItemsCompanion::insert({.id = QStringLiteral("g1"),
                                                                   .goodsReceivedNoteId = QStringLiteral("n1"),
                                                                   .productId = QString(),
                                                                   .quantityReceived = 5}))
            << Stored{{"product_id", "text:''"},          {"quantity_received", "integer:5"},
                      {"quantity_rejected", "integer:0"}, {"batch_number", "null:NULL"},
                      {"expiry_date", "null:NULL"},       {"synced", "integer:0"}};
        // Writes the partial row directly because this table has no insert form. The total of 3.0
        // is the writer's own 2.0 times 1.5; the table has no default for it, as the missing total
        // case further down shows. Purchase price, tax and discount do fall back to 0.0.
        QTest::newRow("sales return line")
            << QStringLiteral("sales_return_items")
            << insertInto(SalesReturnItemsTable::instance(),
                          SalesReturnItemsCompanion{.id = QStringLiteral("l1"),
                                                    .salesReturnId = QStringLiteral("r1"),
                                                    .productId = QString(),
                                                    .productName = QStringLiteral("Tea"),
                                                    .quantity = 2.0,
                                                    .unitPrice = 1.5,
                                                    .total = 3.0})
            << Stored{{"purchase_price", "real:0.0"},
                      {"tax", "real:0.0"},
                      {"discount", "real:0.0"},
                      {"total", "real:3.0"}};
        QTest::newRow("purchase return line")
            << QStringLiteral("purchase_return_items")
            << insertInto(PurchaseReturnItemsTable::instance(),
                          PurchaseReturnItemsCompanion{.id = QStringLiteral("l1"),
                                                       .purchaseReturnId = QStringLiteral("r1"),
                                                       .productId = QStringLiteral("p1"),
                                                       .productName = QStringLiteral("Tea"),
                                                       .quantity = 2.0,
                                                       .unitPrice = 1.5,
                                                       .total = 3.0})
            << Stored{{"tax", "real:0.0"}, {"discount", "real:0.0"}};
        // The unset name becomes an empty text but name_ar stays NULL, so readers meet two
        // different forms of a missing name. The rate starts at 1.0 as a real and the number of
        // decimal places at the integer 2.
        QTest::newRow("currency")
            << QStringLiteral("currencies")
            << insertInto(CurrenciesTable::instance(),
                          CurrenciesCompanion::insert({.id = QStringLiteral("cur1"),
                                                       .currencyCode = QStringLiteral("SAR"),
                                                       .currencySymbol = QStringLiteral("ر.س")}))
            << Stored{{"name", "text:''"},      {"name_ar", "null:NULL"},        {"exchange_rate", "real:1.0"},
                      {"is_base", "integer:0"}, {"decimal_places", "integer:2"}, {"country", "text:''"},
                      {"active", "integer:1"}};
        QTest::newRow("role") << QStringLiteral("admin_roles")
                              << insertInto(AdminRolesTable::instance(),
                                            AdminRolesCompanion::insert(
                                                {.id = QStringLiteral("r1"), .name = QStringLiteral("Cashier")}))
                              << Stored{{"modules", "text:'[]'"}, {"active", "integer:1"}, {"is_system", "integer:0"}};
    }
    // Compares the columns named in expected; other columns of the table are not read, so a new
    // column goes unnoticed until a data row lists it.
    void insertsLeaveTheRestToTheDefaults()
    {
        QFETCH(QString, table);
        QFETCH(Write, insert);
        QFETCH(Stored, expected);
        // Local to the call, so a data row does not see what an earlier one inserted and storedRow
        // finds a single row.
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // The clock is read just before and just after the insert, in the same whole seconds the
        // column holds. Both bounds are inclusive, as the three times often fall within one
        // second.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        insert(db);
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        const Stored stored = storedRow(db, table, expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // A column missing from the result gives an empty string, which fails both branches
            // below.
            const QString actual = stored.value(it.key());
            if (it.value() == QLatin1String("now")) {
                // The type comes first: a time kept as text would otherwise be parsed into a
                // number or 0 and fail with a less clear cause.
                QVERIFY2(actual.startsWith(QLatin1String("integer:")), qPrintable(it.key() + ": " + actual));
                // Skips the 8 characters of "integer:", so integer:1773480600 gives 1773480600.
                const qint64 seconds = actual.mid(8).toLongLong();
                QVERIFY2(seconds >= before && seconds <= after, qPrintable(it.key() + ": " + actual));
            } else {
                QVERIFY2(actual == it.value(), qPrintable(it.key() + ": " + actual + ", expected " + it.value()));
            }
        }
    }

    // The names expected here are the C++ members, such as originalCreatedAt, not the SQL columns,
    // such as original_created_at.
    void anInsertNamesEveryMissingRequiredMember_data()
    {
        QTest::addColumn<Write>("insert");
        QTest::addColumn<QStringList>("required");
        // Ties the row's values to the column order above. Passing through typed parameters also
        // lets the required names be written as a braced list.
        const auto row = [](const char *name, Write insert, QStringList required) {
            QTest::newRow(name) << std::move(insert) << std::move(required);
        };
        // Each alone: the one member that has no default although its neighbours have.
        row("attendance without status",
            insertInto(AttendancesTable::instance(),
                       {.id = QStringLiteral("a1"), .contactId = QStringLiteral("c1"), .date = day}),
            {"status"});
        row("customer subscription without amount",
            insertInto(CustomerSubscriptionsTable::instance(),
                       {.id = QStringLiteral("s1"),
                        .subscriptionNumber = QStringLiteral("SUB-1"),
                        .subscriptionTypeId = QStringLiteral("t1"),
                        .contactId = QStringLiteral("c1"),
                        .startDate = day,
                        .nextBillingDate = day}),
            {"amount"});
        row("archive row without its original time",
            insertInto(SyncArchiveTable::instance(),
                       [] {
                           SyncArchiveCompanion companion = archiveRow(QStringLiteral("o1"));
                           // Starts from the complete archive row and puts an empty Value in place
                           // of its time, so this member is the sole difference from a row that is
                           // accepted.
                           companion.originalCreatedAt = db::Value<QDateTime>();
                           return companion;
                       }()),
            {"originalCreatedAt"});
        // The null product id is not expected among the offending members: an empty text satisfies
        // the requirement, and only a value that was not given is refused.
        row("sales return line without total",
            insertInto(SalesReturnItemsTable::instance(),
                       {.id = QStringLiteral("l1"),
                        .salesReturnId = QStringLiteral("r1"),
                        .productId = QString(),
                        .productName = QStringLiteral("Tea"),
                        .quantity = 1.0,
                        .unitPrice = 1.0}),
            {"total"});
        row("queue row with a null payload",
            insertInto(SyncQueueTable::instance(),
                       [] {
                           SyncQueueCompanion companion = queueRow(QStringLiteral("o1"));
                           // Sets the member to an explicit NULL, which is not the same as leaving
                           // it absent. The column takes no NULL, so the insert has to be refused
                           // in the same way and name the same member.
                           companion.payload = std::nullopt;
                           return companion;
                       }()),
            {"payload"});
    }
    void anInsertNamesEveryMissingRequiredMember()
    {
        QFETCH(Write, insert);
        QFETCH(QStringList, required);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        try {
            insert(db);
            // Reached only if the insert returned normally. An exception of another type is not
            // caught below, so it cannot pass for the expected refusal.
            QFAIL("the insert should have been refused");
        } catch (const db::InvalidDataException &error) {
            QCOMPARE(error.offendingMembers(), required);
            // The table is taken from the exception, so no separate data column is needed for it.
            // The table must still be empty after the refusal.
            QCOMPARE(count(db, error.tableName()), 0);
        }
    }

    // In every table the insert check asks for exactly what the file itself requires.
    void anEmptyInsertNamesWhatTheFileRequires()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
// The table list macro applies this once per table it lists. The accessor supplies the table
// object, and the class name goes unused because the template deduces it. The expansion refers to
// a local named db, so that variable must keep its name.
#define LEDROVA_CHECK_EMPTY_INSERT(accessor, TableClass) checkEmptyInsert(db, db.accessor());
        LEDROVA_APP_DATABASE_TABLES(LEDROVA_CHECK_EMPTY_INSERT)
#undef LEDROVA_CHECK_EMPTY_INSERT
    }

    // A table that keeps the server's id is synchronised: its rows are named by their `id`
    // key (a text id the device makes, or the integer SQLite assigns), which queue rows and
    // references hold; the server's id may be missing until the first push; a stored row
    // starts unsynced.
    void everySynchronisedTableHasTheSyncIdentity()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        int synchronised = 0;
        for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests())) {
            // Looking up a missing name in this hash gives a default FileColumn with all flags
            // false, so a table without id or synced fails the checks below instead of being
            // passed over.
            QHash<QString, FileColumn> columns;
            for (const FileColumn &column : fileColumns(db, table->tableName()))
                columns.insert(column.name, column);
            // Having a server_id column is what marks a table as synchronised here. Tables without
            // it are skipped and owe none of the rules below.
            if (!columns.contains(QStringLiteral("server_id")))
                continue;
            ++synchronised;
            const QByteArray name = table->tableName().toUtf8();
            const FileColumn id = columns.value(QStringLiteral("id"));
            // SQLite accepts NULL in a primary key that is not an INTEGER key, so a text key has
            // to declare NOT NULL itself. An INTEGER key needs no such declaration, since SQLite
            // assigns a number when none is given.
            const bool textId = id.type == QLatin1String("TEXT") && id.notNull;
            // The id may have no default, because a default would give the same key to a second
            // row whose writer forgot it.
            QVERIFY2(id.key && !id.hasDefault && (textId || id.type == QLatin1String("INTEGER")), name);
            const FileColumn serverId = columns.value(QStringLiteral("server_id"));
            QVERIFY2(serverId.type == QLatin1String("TEXT") && !serverId.notNull, name);
            const FileColumn synced = columns.value(QStringLiteral("synced"));
            QVERIFY2(synced.notNull && synced.hasDefault, name);
        }
        // Guards against an empty run: if no table had a server_id, the loop would skip everything
        // and the test would pass without having checked anything.
        QVERIFY(synchronised > 0);
        // A new row is unsynced unless its writer says otherwise.
        waitForTask(db.into(db.brands())
                        .insert(BrandsCompanion::insert({.id = QStringLiteral("b1"), .name = QStringLiteral("B")})));
        QCOMPARE(waitForTask(db.select(db.brands()).getSingle()).synced, false);
    }

    // The static assertions are settled by the compiler, so a change that breaks one stops the
    // build and does not show up as a failed test. The checks at the end need a real object and
    // run with the test.
    void insertFormsTakeExactlyTheirMembers()
    {
        static_assert(!HasInsertForm<SalesReturnItemsCompanion>);
        static_assert(!HasInsertForm<PurchaseReturnItemsCompanion>);
        static_assert(!HasInsertForm<SyncArchiveCompanion>);
        static_assert(HasInsertForm<SalesReturnsCompanion> && HasInsertForm<PurchaseReturnsCompanion>);
        // Also gives meaning to the negative assertions below: these two types do have an insert
        // form, so a false result there is due to the missing member.
        static_assert(HasInsertForm<SyncQueueCompanion> && HasInsertForm<UnitConversionsCompanion>);

        // SQLite assigns the integer keys; a unit conversion always takes the insert time.
        static_assert(!InsertFormTakesId<UnitConversionsCompanion, qint64>);
        static_assert(!InsertFormTakesId<SyncQueueCompanion, qint64>);
        static_assert(InsertFormTakesId<OrdersCompanion, QString>);
        static_assert(!InsertFormTakesCreatedAt<UnitConversionsCompanion>);
        static_assert(InsertFormTakesCreatedAt<SyncQueueCompanion>);
        static_assert(InsertFormTakesCreatedAt<OrdersCompanion>);

        // The quantities of a goods received line are whole numbers, unlike every other line.
        static_assert(std::is_same_v<decltype(GoodsReceivedNoteItem::quantityReceived), qint64>);
        static_assert(std::is_same_v<decltype(GoodsReceivedNoteItem::quantityRejected), qint64>);
        // The contrasting case: order lines may hold fractions such as the -2.5 of the refund
        // test.
        static_assert(std::is_same_v<decltype(OrderItem::quantity), double>);

        // Absent is different from NULL: an absent member is left to the table, which assigns the
        // id and the insert time.
        const UnitConversionsCompanion insert = conversion(12);
        QVERIFY(insert.id.isAbsent());
        QVERIFY(insert.createdAt.isAbsent());
        QVERIFY(insert.serverId.isAbsent());
    }

    void integerKeysAreNeverReused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Write>("insert");
        QTest::newRow("sync_queue") << QStringLiteral("sync_queue")
                                    << insertInto(SyncQueueTable::instance(), queueRow("o1"));
        QTest::newRow("sync_archive") << QStringLiteral("sync_archive")
                                      << insertInto(SyncArchiveTable::instance(), archiveRow("o1"));
        QTest::newRow("unit_conversions")
            << QStringLiteral("unit_conversions") << insertInto(UnitConversionsTable::instance(), conversion(6));
    }
    // The closure keeps its own companion, so the same values can be inserted repeatedly and the
    // rows differ by the assigned key alone.
    void integerKeysAreNeverReused()
    {
        QFETCH(QString, table);
        QFETCH(Write, insert);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        insert(db);
        insert(db);
        insert(db);
        // Removes keys 2 and 3, including the highest one. SQLite's plain integer key would
        // continue from the largest remaining key and hand out 2 again; these tables must go on
        // with 4, so that a reference to a deleted row cannot come to mean a new one.
        waitForTask(db.customUpdate(QStringLiteral("DELETE FROM \"%1\" WHERE id >= 2").arg(table), {}, {table}));
        insert(db);
        const auto keys = waitForTask(db.customSelect(QStringLiteral("SELECT id FROM \"%1\" ORDER BY id").arg(table)));
        // Two rows remain: key 1 from before the delete and key 4 from the insert after it.
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(0).read<qint64>(QStringLiteral("id")), 1);
        QCOMPARE(keys.at(1).read<qint64>(QStringLiteral("id")), 4);
    }

    // A refund is an ordinary order row with negative amounts whose customerId holds "refund:" and
    // the id of the refunded order. The test follows it from typed insert to typed read, then
    // looks at the storage classes with raw SQL.
    void refundsStoreNegativeAmountsAndTheirOrderAsText()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &orders = db.orders();
        // An order id made only of digits must stay text inside the refund reference.
        const QString refunded = QStringLiteral("00123");
        const QString reference = QStringLiteral("refund:") + refunded;
        waitForTask(db.into(orders).insert(OrdersCompanion::insert({.id = refunded, .orderAmount = 23.0})));
        // The server id 0042 has leading zeros for the same reason as the order id: held as a
        // number it would come back as 42.
        waitForTask(db.into(orders).insert(OrdersCompanion::insert({.id = QStringLiteral("r1"),
                                                                    .serverId = QStringLiteral("0042"),
                                                                    .orderAmount = -11.5,
                                                                    .totalTax = -1.5,
                                                                    .orderStatus = QStringLiteral("refunded"),
                                                                    .customerId = reference})));
        waitForTask(db.into(db.orderItems())
                        .insert(OrderItemsCompanion::insert({.id = QStringLiteral("l1"),
                                                             .orderId = QStringLiteral("r1"),
                                                             .productId = QStringLiteral("p1"),
                                                             .productName = QStringLiteral("Tea"),
                                                             .quantity = -2.5,
                                                             .price = 4.0})));

        // Finds the refund and not the order it refers to, since the original has 00123 as its own
        // id and was given no customerId.
        const QList<Order> refunds = waitForTask(db.select(orders).where(orders.customerId.equals(reference)).get());
        QCOMPARE(refunds.size(), 1);
        // The amounts are exactly representable in binary, so they can be compared with plain
        // literals after the round trip.
        QCOMPARE(refunds.first().orderAmount, -11.5);
        QCOMPARE(refunds.first().totalTax, -1.5);
        QCOMPARE(refunds.first().serverId, std::optional<QString>(QStringLiteral("0042")));
        const OrderItem line = waitForTask(db.select(db.orderItems()).getSingle());
        QCOMPARE(line.quantity, -2.5);
        // The unit members were not given and must read as empty optionals, so a line without a
        // unit can be told from one whose values are 0.
        QVERIFY(!line.unitId && !line.unitQuantity && !line.conversionFactor);

        const Stored stored = storedRow(db, QStringLiteral("order_items"), {QStringLiteral("quantity")});
        QCOMPARE(stored.value(QStringLiteral("quantity")), QStringLiteral("real:-2.5"));
        // Asks SQLite for the storage class itself, because reading a column as QString could turn
        // a stored number into text and hide the difference.
        const auto types = waitForTask(db.customSelect(
            QStringLiteral("SELECT typeof(customer_id) AS c, typeof(server_id) AS s FROM orders WHERE id = 'r1'")));
        QCOMPARE(types.first().read<QString>(QStringLiteral("c")), QStringLiteral("text"));
        QCOMPARE(types.first().read<QString>(QStringLiteral("s")), QStringLiteral("text"));
    }

    // Shows how a value that does not fit the qint64 member is read: without an exception and cut
    // towards zero, so 2.9 gives 2 where rounding would give 3. The typed insert takes a whole
    // number for this column, so the row has to come from raw SQL.
    void aFractionalQuantityOnAGoodsReceivedLineReadsAsAWholeNumber()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Raw SQL keeps 2.9 in the INTEGER column (the value cannot be converted without loss).
        waitForTask(db.customUpdate(
            QStringLiteral("INSERT INTO goods_received_note_items (id, goods_received_note_id, product_id, "
                           "quantity_received, quantity_rejected) VALUES ('g1', 'n1', '', 2.9, -1)"),
            {}, {QStringLiteral("goods_received_note_items")}));
        const GoodsReceivedNoteItem line = waitForTask(db.select(db.goodsReceivedNoteItems()).getSingle());
        QCOMPARE(line.quantityReceived, 2);
        // A negative whole number passes through unchanged; neither the column nor the read turns
        // it away.
        QCOMPARE(line.quantityRejected, -1);
    }
};

// The moc include that follows belongs with this class: a Q_OBJECT class defined in a source file
// needs its generated code included there, after the class is complete.
LEDROVA_DB_TEST(TestTables)
#include "tst_tables.moc"
