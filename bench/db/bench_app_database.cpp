// Times the database object against plain sqlite3 calls doing the same work in the same run,
// each on a file of its own opened with the same flags, and prints the minimum and median of
// each side. Run: build/bench/db/bench_app_database [rounds, default 5]

#include "../bench_environment.h"
#include "../plain_product_rows.h"
#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/db/schema_indexes.h"
#include "core/db/tables/products_table.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int productCount = 100'000;
// The page and latency figures are averages over this many repeats within a round, as one repeat
// alone is too short to time steadily.
constexpr int pageRuns = 100;
constexpr int latencyRuns = 100;
constexpr int emptyJobRuns = 10'000;

// The data both sides write: what a caller holds before inserting.
struct ProductData
{
    QString id;
    QString name;
    QString nameAr;
    QString code;
    double sellingPrice;
    double quantity;
    QString categoryId;
    qint64 createdAt;
};

// Everything follows from i, so each run of the bench writes the same rows. Category cat-3 holds
// 5,000 products (i % 20 is 3), and 714 of them are named "tea" (i = 63, 203, 343 and so on), so a
// page of 20 at offset 40 is full with the name search and without it.
QList<ProductData> makeProducts()
{
    QList<ProductData> products;
    products.reserve(productCount);
    for (int i = 0; i < productCount; ++i) {
        products.append(
            {QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')),
             QStringLiteral("Product %1 %2").arg(i).arg(i % 7 == 0 ? QStringLiteral("tea") : QStringLiteral("item")),
             QStringLiteral("منتج %1").arg(i), QStringLiteral("C%1").arg(i), 1.0 + i % 100, double(i % 50),
             QStringLiteral("cat-%1").arg(i % 20), 1'700'000'000 + i});
    }
    return products;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Ends the program with status 1, so a bench that went wrong cannot print a time that looks valid.
[[noreturn]] void fail(const char *what, int rc)
{
    std::fprintf(stderr, "bench_app_database: %s failed: %s (%d)\n", what, sqlite3_errstr(rc), rc);
    std::exit(1);
}

// The expected code depends on the call: SQLITE_OK for most, SQLITE_DONE for a statement run to
// its end, SQLITE_ROW for one that has a row to give.
void check(int rc, int expected, const char *what)
{
    if (rc != expected)
        fail(what, rc);
}

// The times of one side, one value a round. Both methods need at least one value, which main
// ensures by never passing fewer than one round.
struct Samples
{
    std::vector<double> values;

    double min() const { return *std::min_element(values.begin(), values.end()); }
    // Sorts a copy, so the values keep the order they were taken in. An even count gives the mean
    // of the two middle values: 4, 1, 3, 2 gives 2.5.
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
};

// Runs both sides `rounds` times, alternating which goes first (the second may find the
// file system's and the CPU's caches warm), `prepare` before each round outside the timing.
// Each side gives its own time; minimum and median are printed.
void compare(const char *what, int rounds, const std::function<double()> &engine, const std::function<double()> &plain,
             const char *unit = "ms", const std::function<void()> &prepare = {})
{
    Samples engineTimes;
    Samples plainTimes;
    for (int round = 0; round < rounds; ++round) {
        // An empty std::function tests false, so comparisons without a preparation skip this. It
        // runs once a round, before both sides, and so has to ready both of them.
        if (prepare)
            prepare();
        // The engine goes first in rounds 0, 2 and 4, the plain side in 1 and 3; with an odd
        // number of rounds the engine leads once more.
        if (round % 2 == 0) {
            engineTimes.values.push_back(engine());
            plainTimes.values.push_back(plain());
        } else {
            plainTimes.values.push_back(plain());
            engineTimes.values.push_back(engine());
        }
    }
    // The ratio is one median over the other, not the median of the ratios of single rounds; above
    // 1 means the engine is slower.
    std::printf("%-46s engine min %9.3f median %9.3f %s   plain min %9.3f median %9.3f %s   median ratio %5.2f\n", what,
                engineTimes.min(), engineTimes.median(), unit, plainTimes.min(), plainTimes.median(), unit,
                engineTimes.median() / plainTimes.median());
    std::fflush(stdout);
}

// The same work with sqlite3 calls written by hand, on a file opened as the engine opens its
// own, its products table with the indexes the engine's has (each insert writes them too);
// every return code is checked.
class PlainDatabase
{
public:
    explicit PlainDatabase(const QString &file)
    {
        check(sqlite3_open_v2(file.toUtf8().constData(), &m_db, db::Connection::openFlags, nullptr), SQLITE_OK, "open");
        // With extended codes a failure names its exact cause, such as which constraint was
        // broken, where the basic code gives just the class of error.
        check(sqlite3_extended_result_codes(m_db, 1), SQLITE_OK, "extended result codes");
        // The table comes from the engine's own definition, so a column added there appears here
        // without a change to this class.
        exec(ProductsTable::instance().createTableStatement().toUtf8());
        // Indexes of other tables are passed over, because products is the one table created in
        // this file.
        for (const SchemaIndexes::Definition &index : SchemaIndexes::all(featureManifests())) {
            if (index.table == ProductsTable::instance().tableName())
                exec(index.createStatement().toUtf8());
        }
    }
    // Statements have to be finalized before this, or sqlite3_close refuses; prepare hands them to
    // its callers, who do so.
    ~PlainDatabase() { sqlite3_close(m_db); }

    // For SQL whose rows nobody needs. A failure prints the statement with SQLite's message and
    // ends the program.
    void exec(const QByteArray &sql)
    {
        char *error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            std::fprintf(stderr, "bench_app_database: %s: %s\n", sql.constData(), error ? error : "");
            std::exit(1);
        }
    }

    // The caller owns the statement and finalizes it. The SQL is read up to its terminating zero.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr), SQLITE_OK, "prepare");
        return statement;
    }

    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // returns, before the statement is stepped. Indexes count from 1.
    static void bindText(sqlite3_stmt *statement, int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        check(sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT), SQLITE_OK,
              "bind");
    }

    // Steps a statement that gives no rows, and resets it.
    static void run(sqlite3_stmt *statement)
    {
        // The reset has to follow the step: SQLite refuses new values on a statement that has been
        // stepped and not reset.
        check(sqlite3_step(statement), SQLITE_DONE, "step");
        check(sqlite3_reset(statement), SQLITE_OK, "reset");
    }

    // Prepares once and runs the statement for each product, inside one transaction like the
    // engine's side.
    void insertAll(const QList<ProductData> &products)
    {
        exec("BEGIN");
        sqlite3_stmt *insert = prepare("INSERT INTO products (id, name, name_ar, code, selling_price, quantity, "
                                       "category_id, created_at, updated_at) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const ProductData &p : products) {
            bindText(insert, 1, p.id);
            bindText(insert, 2, p.name);
            bindText(insert, 3, p.nameAr);
            bindText(insert, 4, p.code);
            check(sqlite3_bind_double(insert, 5, p.sellingPrice), SQLITE_OK, "bind");
            check(sqlite3_bind_double(insert, 6, p.quantity), SQLITE_OK, "bind");
            bindText(insert, 7, p.categoryId);
            // The same seconds go into created_at and updated_at, as they do in the companions
            // main builds for the engine.
            check(sqlite3_bind_int64(insert, 8, p.createdAt), SQLITE_OK, "bind");
            check(sqlite3_bind_int64(insert, 9, p.createdAt), SQLITE_OK, "bind");
            run(insert);
        }
        check(sqlite3_finalize(insert), SQLITE_OK, "finalize");
        exec("COMMIT");
    }

    // Reads a bound statement to its end and resets it, so the caller can bind and run it again;
    // finalizing stays with the caller. The statement has to select allColumns, since readProduct
    // gets each row with nothing to tell it which columns were asked for.
    QList<Product> selectRows(sqlite3_stmt *statement)
    {
        QList<Product> rows;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            rows.append(plainrows::readProduct(statement));
        // The loop stops on any code other than a row, an error included; this check tells a
        // complete read from a broken one.
        check(rc, SQLITE_DONE, "step");
        check(sqlite3_reset(statement), SQLITE_OK, "reset");
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Built from the table object the engine's queries are given, so the plain queries follow its list
// of columns.
const QByteArray allColumns = ProductsTable::instance().qualifiedColumnList().toUtf8();

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    // Text that is not a number converts to 0, and max raises that and negative numbers to 1, so
    // there is at least one sample to take a median of.
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    // Lies in the test's own folder. Being declared after `test`, it is destroyed first, so its
    // file is closed before the test scope is torn down.
    PlainDatabase plain(QDir(test.documentsDir()).filePath(QStringLiteral("plain.db")));
    const auto &p = db.products();
    const QList<ProductData> data = makeProducts();
    std::printf("%d rounds per line, the order of the two sides alternating\n", rounds);

    // Bulk insert in one transaction, into emptied tables.
    QList<ProductsCompanion> companions;
    // Built before the timing starts, like the ProductData of the plain side, so both sides are
    // timed from values already in memory.
    companions.reserve(data.size());
    for (const ProductData &d : data) {
        ProductsCompanion c = ProductsCompanion::insert({.id = d.id, .name = d.name, .sellingPrice = d.sellingPrice});
        c.nameAr = d.nameAr;
        c.code = d.code;
        c.quantity = d.quantity;
        c.categoryId = d.categoryId;
        c.createdAt = QDateTime::fromSecsSinceEpoch(d.createdAt);
        c.updatedAt = QDateTime::fromSecsSinceEpoch(d.createdAt);
        companions.append(std::move(c));
    }
    waitForTask(db.customSelect(QStringLiteral("SELECT 1"))); // opens the file outside the timing
    QElapsedTimer timer;
    // Both sides share `timer`, which works because compare runs them one after the other and each
    // restarts it.
    compare(
        "insert 100,000 products, one transaction", rounds,
        [&] {
            timer.start();
            // Capturing by reference is sound here because waitForTask does not return before the
            // transaction is done. as_const keeps the loop from detaching the list.
            waitForTask(db.transaction([&](db::Connection &connection) {
                for (const ProductsCompanion &c : std::as_const(companions))
                    connection.into(p).insert(c);
            }));
            return msSince(timer);
        },
        [&] {
            timer.start();
            plain.insertAll(data);
            return msSince(timer);
        },
        "ms",
        [&] {
            // Without this, a second round would insert the same ids again. As it runs before a
            // round and not after, both tables stay full after the last one, and the comparisons
            // below read those rows.
            waitForTask(db.deleteFrom(p).go());
            plain.exec("DELETE FROM products");
        });

    // Read everything back as rows.
    const auto expectAll = [](qsizetype rows) {
        // A short read would look fast, so a wrong count ends the program. Both sides call this
        // after taking their time.
        if (rows != productCount) {
            std::fprintf(stderr, "bench_app_database: read %lld rows\n", qlonglong(rows));
            std::exit(1);
        }
    };
    compare(
        "read 100,000 products as rows", rounds,
        [&] {
            timer.start();
            // The list of rows is a temporary, so freeing it counts in the time, as it does on the
            // plain side.
            const qsizetype rows = waitForTask(db.select(p).get()).size();
            const double elapsed = msSince(timer);
            expectAll(rows);
            return elapsed;
        },
        [&] {
            timer.start();
            // Preparing and finalizing are inside the time here, a small share of 100,000 rows;
            // the page comparison below keeps them out.
            sqlite3_stmt *readAll =
                plain.prepare(QByteArray("SELECT " + allColumns + " FROM \"products\"").constData());
            const qsizetype rows = plain.selectRows(readAll).size();
            check(sqlite3_finalize(readAll), SQLITE_OK, "finalize");
            const double elapsed = msSince(timer);
            expectAll(rows);
            return elapsed;
        });

    // A 20-row page of one category, with and without a name search.
    const auto page = [&](bool search) {
        // Builds the query without running it; the callers choose get() or watch(). The second
        // where narrows the first, as the AND in pageSql does, and limit(20, 40) skips 40 rows and
        // takes 20.
        auto select = db.select(p);
        select.where(p.active.equals(true) && p.categoryId.equals("cat-3"));
        if (search)
            select.where(p.name.contains("tea"));
        select.orderBy({p.name.asc()}).limit(20, 40);
        return select;
    };
    for (const bool search : {false, true}) {
        // The number of placeholders depends on `search`: four without the name pattern, five with
        // it. The bindings below follow the same order and count upwards with index.
        const QByteArray pageSql = "SELECT " + allColumns
            + " FROM \"products\" WHERE \"products\".\"active\" = ? AND \"products\".\"category_id\" = ?"
            + (search ? " AND \"products\".\"name\" LIKE ? ESCAPE '\\'" : "")
            + " ORDER BY \"products\".\"name\" ASC LIMIT ? OFFSET ?";
        compare(
            search ? "20-row page with name search, of 100,000" : "20-row page, of 100,000", rounds,
            [&] {
                timer.start();
                for (int i = 0; i < pageRuns; ++i)
                    waitForTask(page(search).get());
                return msSince(timer) / pageRuns;
            },
            [&] {
                sqlite3_stmt *statement = plain.prepare(pageSql.constData());
                timer.start();
                for (int i = 0; i < pageRuns; ++i) {
                    int index = 1;
                    check(sqlite3_bind_int64(statement, index++, 1), SQLITE_OK, "bind");
                    // SQLITE_STATIC avoids a copy; a string literal lives as long as the program.
                    check(sqlite3_bind_text(statement, index++, "cat-3", -1, SQLITE_STATIC), SQLITE_OK, "bind");
                    if (search)
                        check(sqlite3_bind_text(statement, index++, "%tea%", -1, SQLITE_STATIC), SQLITE_OK, "bind");
                    check(sqlite3_bind_int64(statement, index++, 20), SQLITE_OK, "bind");
                    check(sqlite3_bind_int64(statement, index++, 40), SQLITE_OK, "bind");
                    plain.selectRows(statement);
                }
                // Divided by the number of repeats, so the printed figure is the time of one page.
                const double elapsed = msSince(timer) / pageRuns;
                check(sqlite3_finalize(statement), SQLITE_OK, "finalize");
                return elapsed;
            });
    }

    // Re-emission of a watched page after one stock update.
    {
        auto watch = page(false).watch();
        QEventLoop loop;
        QObject::connect(watch.get(), &db::QueryWatch::updated, &loop, &QEventLoop::quit);
        // Waits for the watch's first result, since value() is read on the next line and the first
        // emission must not be taken for the answer to an update.
        loop.exec();
        // Updating a product of the page makes sure the change concerns the watched rows. The
        // quantity is neither filtered nor sorted on, so the same 20 products stay on the page
        // throughout.
        const QString id = watch->value().first().id;
        const QByteArray utf8Id = id.toUtf8();
        const QByteArray watchedSql = "SELECT " + allColumns
            + " FROM \"products\" WHERE \"products\".\"active\" = 1 AND \"products\".\"category_id\" = 'cat-3'"
              " ORDER BY \"products\".\"name\" ASC LIMIT 20 OFFSET 40";
        compare(
            "watched page re-emitted after a stock update", rounds,
            [&] {
                timer.start();
                for (int i = 0; i < latencyRuns; ++i) {
                    // The write is started and the loop entered before its result is awaited.
                    // Awaiting the write first could let the signal arrive while the loop is not
                    // running; that quit would be lost and exec would then wait for an emission
                    // already gone.
                    auto update = db.update(p).where(p.id.equals(id)).write({.quantity = double(i)});
                    loop.exec();
                    waitForTask(update);
                }
                return msSince(timer) / latencyRuns;
            },
            [&] {
                // The plain side does by hand what the watch brings about: one update, committed
                // by itself as no transaction is open, then the page read again.
                sqlite3_stmt *update = plain.prepare("UPDATE products SET quantity = ? WHERE id = ?");
                sqlite3_stmt *select = plain.prepare(watchedSql.constData());
                timer.start();
                for (int i = 0; i < latencyRuns; ++i) {
                    check(sqlite3_bind_double(update, 1, i), SQLITE_OK, "bind");
                    // utf8Id lives until the end of this block, longer than the statement, so
                    // SQLite need not copy it.
                    check(sqlite3_bind_text(update, 2, utf8Id.constData(), -1, SQLITE_STATIC), SQLITE_OK, "bind");
                    PlainDatabase::run(update);
                    plain.selectRows(select);
                }
                const double elapsed = msSince(timer) / latencyRuns;
                check(sqlite3_finalize(update), SQLITE_OK, "finalize");
                check(sqlite3_finalize(select), SQLITE_OK, "finalize");
                return elapsed;
            });
    }

    // An empty job's round trip, beside the smallest statement run in place.
    compare(
        "empty job round trip (plain: SELECT 1)", rounds,
        [&] {
            timer.start();
            for (int i = 0; i < emptyJobRuns; ++i)
                waitForTask(db.run([](db::Connection &) {}));
            // Milliseconds to microseconds for one job: 50 ms for 10,000 jobs gives 5 us.
            return msSince(timer) * 1000 / emptyJobRuns;
        },
        [&] {
            sqlite3_stmt *one = plain.prepare("SELECT 1");
            timer.start();
            for (int i = 0; i < emptyJobRuns; ++i) {
                // SELECT 1 has a single row, so one step reaches it, and the reset readies the
                // statement for the next turn without stepping on to the end.
                check(sqlite3_step(one), SQLITE_ROW, "step");
                check(sqlite3_reset(one), SQLITE_OK, "reset");
            }
            const double elapsed = msSince(timer) * 1000 / emptyJobRuns;
            check(sqlite3_finalize(one), SQLITE_OK, "finalize");
            return elapsed;
        },
        "us");
    return 0;
}
