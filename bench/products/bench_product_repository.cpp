// Times the product repository against plain sqlite3 calls doing the same work in the same
// run, each on a file of its own holding 100,000 products with the same indexes, and prints
// the ratio. Run: build/bench/products/bench_product_repository

#include "../bench_environment.h"
#include "../plain_product_rows.h"
#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/db/schema_indexes.h"
#include "core/db/tables/products_table.h"
#include "core/sync/sync_queue_dao.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

// Both databases are filled with this many rows from the same counter, so page depths and match
// counts agree between the two sides.
constexpr int productCount = 100'000;
// Calls made within one timed round. The round's total is divided by the same number, so the
// printed figure is ms per page, not per round.
constexpr int pageRuns = 100;
constexpr int searchRuns = 10;
// Writes in one round. None is undone, so after five rounds each side holds 250 more products.
constexpr int writeRuns = 50;

// The work passed to bestOf runs this many times in full, side effects included.
constexpr int rounds = 5;

// The quickest of a few rounds of `work`, in ms: the machine may be busy with other work.
template <typename Work> double bestOf(Work work)
{
    // Starts at the largest double so that the first round replaces it whatever its time.
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        // Each round has a timer of its own, so a slow first round with cold caches drops out as
        // soon as a later one is quicker.
        QElapsedTimer timer;
        timer.start();
        work();
        // Dividing as double keeps the fraction: 1,500,000 ns becomes 1.5 ms.
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// `contract` is the repository's time and `plain` the handwritten one. A ratio above 1 means the
// repository is slower: 3 ms against 2 ms prints 1.50.
void report(const char *what, double contract, double plain)
{
    std::printf("%-52s repository %9.3f ms   plain %9.3f ms   ratio %5.2f\n", what, contract, plain, contract / plain);
    // Output to a pipe or file is buffered, so the flush makes each result appear while the later
    // timings still run.
    std::fflush(stdout);
}

// Gives "Product 7 tea" and "Product 8 item". The numbers are not padded, so in text order
// "Product 10 item" comes before "Product 2 item". Of 100,000 names 14,286 end in tea and 85,714
// in item, which leaves a full page for the search at offset 50,000.
QString productName(int i)
{
    return QStringLiteral("Product %1 %2").arg(i).arg(i % 7 == 0 ? QStringLiteral("tea") : QStringLiteral("item"));
}

// The same work with sqlite3 calls written by hand.
class PlainDatabase
{
public:
    // Creates the tables and indexes from the app's own definitions, so a schema change reaches
    // both sides of the comparison without an edit here.
    explicit PlainDatabase(const QString &file)
    {
        // The temporary UTF-8 bytes live until the end of this statement, long enough for the call
        // that reads them.
        sqlite3_open(file.toUtf8().constData(), &m_db);
        for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests()))
            exec(table->createTableStatement().toUtf8());
        // Indexes come after the tables because CREATE INDEX fails on a table that does not exist
        // yet.
        for (const SchemaIndexes::Definition &index : SchemaIndexes::all(featureManifests()))
            exec(index.createStatement().toUtf8());
    }
    // sqlite3_close refuses to close while a prepared statement is left, so whoever calls prepare
    // must finalize the result before this object goes.
    ~PlainDatabase() { sqlite3_close(m_db); }

    void exec(const QByteArray &sql) { sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr); }
    // The caller owns the returned statement. The length -1 makes SQLite read up to the
    // terminating zero, and the pointer stays null if the text does not compile.
    sqlite3_stmt *prepare(const QByteArray &sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
        return statement;
    }
    // Parameter indexes start at 1, as in SQLite itself.
    static void bindText(sqlite3_stmt *statement, int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is gone
        // when this function returns. The length is in bytes, not characters: "منتج 1" has 6
        // characters but 10 bytes.
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // Turns the rows into Product values, so the plain time includes building the same kind of
    // result that getPage returns.
    QList<Product> selectRows(sqlite3_stmt *statement) { return plainrows::readProducts(statement); }

    // Fills the table through one statement in one transaction; without BEGIN each of the 100,000
    // inserts would commit by itself. Apart from the random id, the values must stay the same as
    // those main writes through the repository's database, or the two sides would read different
    // data. Columns not named here take their schema defaults.
    void insertProducts()
    {
        exec("BEGIN");
        sqlite3_stmt *insert = prepare("INSERT INTO products (id, name, name_ar, code, selling_price, category_id, "
                                       "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < productCount; ++i) {
            bindText(insert, 1, QUuid::createUuid().toString(QUuid::WithoutBraces));
            bindText(insert, 2, productName(i));
            bindText(insert, 3, QStringLiteral("منتج %1").arg(i));
            bindText(insert, 4, QStringLiteral("C%1").arg(i));
            // Prices run from 1 to 100 and repeat: row 250 gets 51.
            sqlite3_bind_double(insert, 5, 1.0 + i % 100);
            // Twenty categories, cat-0 to cat-19, with 5,000 products each.
            bindText(insert, 6, QStringLiteral("cat-%1").arg(i % 20));
            sqlite3_bind_int64(insert, 7, 1'700'000'000 + i);
            sqlite3_bind_int64(insert, 8, 1'700'000'000 + i);
            sqlite3_step(insert);
            // A statement must be reset before it can be bound and run again. Old bindings survive
            // a reset, but each turn overwrites all eight.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
    }

private:
    sqlite3 *m_db = nullptr;
};

// Built once before main runs, so making the column text is not part of a timing.
const QByteArray allColumns = ProductsTable::instance().qualifiedColumnList().toUtf8();

// The page the repository reads: active products by name, optionally matching a search in
// the name, code or Arabic name.
QByteArray plainPageSql(bool search)
{
    // The C++ literal yields a single backslash in the SQL, the character that would make a
    // following % or _ literal in a pattern.
    const QByteArray like = " LIKE ? ESCAPE '\\'";
    // The order of the placeholders is a contract with main, which binds by position: active, then
    // the three patterns if there is a search, then limit and offset. That makes three parameters
    // without a search and six with one.
    return "SELECT " + allColumns + " FROM \"products\" WHERE \"products\".\"active\" = ?"
        + (search ? " AND (\"products\".\"name\"" + like + " OR \"products\".\"code\"" + like
                   + " OR \"products\".\"name_ar\"" + like + ")"
                  : QByteArray())
        + " ORDER BY \"products\".\"name\" ASC LIMIT ? OFFSET ?";
}

// One product and its queue row in one transaction, payload written with the same JSON
// library, as the repository's create does without references.
void plainCreate(PlainDatabase &plain, sqlite3_stmt *insertProduct, sqlite3_stmt *insertQueue, int i)
{
    // The same id goes into the product row, the payload's local_id and the queue row's entity_id,
    // which ties the three together.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString name = QStringLiteral("New %1").arg(i);
    const qint64 now = 1'800'000'000;
    // Both inserts share one transaction, so each product costs one commit and its queue row
    // cannot be stored without it.
    plain.exec("BEGIN");
    PlainDatabase::bindText(insertProduct, 1, id);
    PlainDatabase::bindText(insertProduct, 2, name);
    sqlite3_bind_double(insertProduct, 3, 2.5);
    sqlite3_bind_int64(insertProduct, 4, now);
    sqlite3_bind_int64(insertProduct, 5, now);
    sqlite3_step(insertProduct);
    sqlite3_reset(insertProduct);
    // ordered_json keeps the keys in the order written here, where the library's default type
    // would sort them. Building and dumping the payload happens inside the timed work.
    nlohmann::ordered_json payload{{"local_id", id.toStdString()},
                                   {"name", name.toStdString()},
                                   {"name_ar", nullptr},
                                   {"product_code", ""},
                                   {"code", nullptr},
                                   {"selling_price", 2.5},
                                   {"purchase_price", 0.0},
                                   {"quantity", 0.0},
                                   {"tax", 0.0},
                                   {"discount", 0.0},
                                   {"discount_type", "flat"},
                                   {"category_id", nullptr},
                                   {"brand_id", nullptr},
                                   {"unit_id", nullptr},
                                   {"unit_type", "piece"},
                                   {"unit_value", 1},
                                   {"supplier_id", nullptr},
                                   {"reorder_level", 0},
                                   {"expiry_date", nullptr},
                                   {"expiry_alert_days", nullptr},
                                   {"multi_unit_enabled", false}};
    PlainDatabase::bindText(insertQueue, 1, id);
    // dump() without arguments writes compact JSON with no line breaks or indentation.
    PlainDatabase::bindText(insertQueue, 2, QString::fromStdString(payload.dump()));
    // A fresh UUID for each queue row, separate from the product's id.
    PlainDatabase::bindText(insertQueue, 3, QUuid::createUuid().toString(QUuid::WithoutBraces));
    sqlite3_bind_int64(insertQueue, 4, now);
    sqlite3_step(insertQueue);
    sqlite3_reset(insertQueue);
    plain.exec("COMMIT");
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    ProductRepository &products = test.scope().module<ProductsModule>().repository();
    // Declared after `test`, so it is destroyed first and its connection closes before the scope
    // whose directory holds the file.
    PlainDatabase plain(QDir(test.documentsDir()).filePath(QStringLiteral("plain.db")));
    plain.insertProducts();

    waitForTask(db.customSelect(QStringLiteral("SELECT 1"))); // opens the file outside the timing
    // One transaction for the whole fill, as on the plain side. Capturing by reference works
    // because waitForTask holds main here until the job is done.
    waitForTask(db.transaction([&](db::Connection &connection) {
        for (int i = 0; i < productCount; ++i) {
            // Takes the id, name and price up front; the other columns are set on the row
            // afterwards, with the same formulas as insertProducts.
            ProductsCompanion row = ProductsCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                               .name = productName(i),
                                                               .sellingPrice = 1.0 + i % 100});
            row.nameAr = QStringLiteral("منتج %1").arg(i);
            row.code = QStringLiteral("C%1").arg(i);
            row.categoryId = QStringLiteral("cat-%1").arg(i % 20);
            row.createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i);
            row.updatedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i);
            connection.into(db.products()).insert(row);
        }
    }));

    // Pages by name at the start and deep in the list, without and with a search ("item"
    // matches six products in seven, so a page exists at 50,000).
    for (const bool search : {false, true}) {
        const int runs = search ? searchRuns : pageRuns;
        // Prepared once and reused for both offsets and all runs, so compiling the SQL is outside
        // the plain time.
        sqlite3_stmt *statement = plain.prepare(plainPageSql(search));
        for (const qint64 offset : {qint64(0), qint64(50'000)}) {
            // For the plain query, an offset of 50,000 means SQLite steps over that many matching
            // rows before it returns the first one.
            ProductPageQuery query{.offset = offset};
            if (search)
                query.search = QStringLiteral("item");
            // Holds the size of the last page read, checked once the timing is over.
            qsizetype contractRows = 0;
            const double contract = bestOf([&] {
                                        for (int i = 0; i < runs; ++i)
                                            contractRows = waitForTask(products.getPage(query)).size();
                                    })
                / runs;
            qsizetype plainRows = 0;
            const double plainMs = bestOf([&] {
                                       for (int i = 0; i < runs; ++i) {
                                           int index = 1;
                                           // The running index follows plainPageSql's
                                           // placeholders: 1, 2, 3 without a search; with one,
                                           // active is 1, the patterns 2 to 4, limit 5 and offset
                                           // 6.
                                           sqlite3_bind_int64(statement, index++, 1);
                                           if (search) {
                                               // SQLITE_STATIC avoids a copy, which is allowed
                                               // because a string literal lives as long as the
                                               // program.
                                               for (int column = 0; column < 3; ++column)
                                                   sqlite3_bind_text(statement, index++, "%item%", -1, SQLITE_STATIC);
                                           }
                                           sqlite3_bind_int64(statement, index++, ProductRepository::pageSize);
                                           sqlite3_bind_int64(statement, index++, offset);
                                           plainRows = plain.selectRows(statement).size();
                                       }
                                   })
                / runs;
            // Times are comparable only if both sides read a full page. A mismatch is printed and
            // the run goes on.
            if (contractRows != ProductRepository::pageSize || plainRows != contractRows)
                std::printf("unexpected page sizes: %lld and %lld\n", qlonglong(contractRows), qlonglong(plainRows));
            const QByteArray label =
                QByteArray("getPage offset ") + QByteArray::number(offset) + (search ? ", search" : ", no search");
            report(label.constData(), contract, plainMs);
        }
        sqlite3_finalize(statement);
    }

    // A new product with its queue row, one transaction each.
    const double contractWrite =
        bestOf([&] {
            // Each create is awaited before the next begins, so the writes never overlap. The
            // names New 0 to New 49 come back in every round.
            for (int i = 0; i < writeRuns; ++i)
                waitForTask(products.create({.name = QStringLiteral("New %1").arg(i), .sellingPrice = 2.5}));
        })
        / writeRuns;
    // Both insert statements are prepared before the timing and serve all 250 plain creates.
    sqlite3_stmt *insertProduct =
        plain.prepare("INSERT INTO products (id, name, selling_price, created_at, updated_at) VALUES (?, ?, ?, ?, ?)");
    sqlite3_stmt *insertQueue =
        plain.prepare("INSERT INTO sync_queue (entity_type, entity_id, operation, payload, endpoint, "
                      "method, idempotency_key, "
                      "created_at) VALUES ('product', ?, 'create', ?, '/product/store', 'POST', ?, ?)");
    // Counts on across the rounds, so the plain names run from New 0 to New 249.
    int created = 0;
    const double plainWrite = bestOf([&] {
                                  for (int i = 0; i < writeRuns; ++i)
                                      plainCreate(plain, insertProduct, insertQueue, created++);
                              })
        / writeRuns;
    sqlite3_finalize(insertProduct);
    sqlite3_finalize(insertQueue);
    report("create with its queue row", contractWrite, plainWrite);
    return 0;
}
