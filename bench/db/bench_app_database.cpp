// Times the database object against plain sqlite3 calls doing the same work in the same run,
// each on a file of its own, and prints the ratio. Run: build/bench/db/bench_app_database

#include "core/db/app_database.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int productCount = 100'000;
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

QList<ProductData> makeProducts()
{
    QList<ProductData> products;
    products.reserve(productCount);
    for (int i = 0; i < productCount; ++i) {
        products.append({QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0')),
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

void report(const char *what, double contract, double plain, const char *unit = "ms")
{
    std::printf("%-48s contract %10.3f %s   plain %10.3f %s   ratio %5.2f\n", what, contract, unit, plain, unit,
                contract / plain);
    std::fflush(stdout);
}

// The same work with sqlite3 calls written by hand.
class PlainDatabase
{
public:
    explicit PlainDatabase(const QString &file)
    {
        sqlite3_open(file.toUtf8().constData(), &m_db);
        exec(ProductsTable::instance().createTableStatement().toUtf8());
    }
    ~PlainDatabase()
    {
        sqlite3_close(m_db);
    }

    void exec(const QByteArray &sql) { sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr); }

    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        return statement;
    }

    static void bindText(sqlite3_stmt *statement, int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

    void insertAll(const QList<ProductData> &products)
    {
        exec("BEGIN");
        sqlite3_stmt *insert = prepare(
            "INSERT INTO products (id, name, name_ar, code, selling_price, quantity, category_id, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const ProductData &p : products) {
            bindText(insert, 1, p.id);
            bindText(insert, 2, p.name);
            bindText(insert, 3, p.nameAr);
            bindText(insert, 4, p.code);
            sqlite3_bind_double(insert, 5, p.sellingPrice);
            sqlite3_bind_double(insert, 6, p.quantity);
            bindText(insert, 7, p.categoryId);
            sqlite3_bind_int64(insert, 8, p.createdAt);
            sqlite3_bind_int64(insert, 9, p.createdAt);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
    }

    static QString text(sqlite3_stmt *s, int i)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    }
    static std::optional<QString> optionalText(sqlite3_stmt *s, int i)
    {
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            return std::nullopt;
        return text(s, i);
    }
    static std::optional<QDateTime> optionalTime(sqlite3_stmt *s, int i)
    {
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, i));
    }

    // Reads a row into the same row type the contract gives, column by column.
    static Product readProduct(sqlite3_stmt *s)
    {
        Product p;
        p.id = text(s, 0);
        p.serverId = optionalText(s, 1);
        p.name = text(s, 2);
        p.nameAr = optionalText(s, 3);
        p.code = optionalText(s, 4);
        p.sellingPrice = sqlite3_column_double(s, 5);
        p.purchasePrice = sqlite3_column_double(s, 6);
        p.quantity = sqlite3_column_double(s, 7);
        p.tax = sqlite3_column_double(s, 8);
        p.discount = sqlite3_column_double(s, 9);
        p.discountType = text(s, 10);
        p.categoryId = optionalText(s, 11);
        p.brandId = optionalText(s, 12);
        p.unitId = optionalText(s, 13);
        p.supplierId = optionalText(s, 14);
        p.image = optionalText(s, 15);
        p.productType = text(s, 16);
        p.active = sqlite3_column_int64(s, 17) != 0;
        p.reorderLevel = sqlite3_column_int64(s, 18);
        p.expiryDate = optionalTime(s, 19);
        if (sqlite3_column_type(s, 20) != SQLITE_NULL)
            p.expiryAlertDays = sqlite3_column_int64(s, 20);
        p.multiUnitEnabled = sqlite3_column_int64(s, 21) != 0;
        p.version = sqlite3_column_int64(s, 22);
        p.synced = sqlite3_column_int64(s, 23) != 0;
        p.lastSynced = optionalTime(s, 24);
        p.createdAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 25));
        p.updatedAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 26));
        return p;
    }

    QList<Product> selectRows(sqlite3_stmt *statement)
    {
        QList<Product> rows;
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.append(readProduct(statement));
        sqlite3_reset(statement);
        return rows;
    }

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

const QByteArray allColumns = ProductsTable::instance().qualifiedColumnList().toUtf8();

} // namespace

int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    PlainDatabase plain(QDir(test.documentsDir()).filePath(QStringLiteral("plain.db")));
    const auto &p = db.products();
    const QList<ProductData> data = makeProducts();

    // Bulk insert in one transaction.
    QList<ProductsCompanion> companions;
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
    timer.start();
    waitForTask(db.transaction([&](db::Connection &connection) {
        for (const ProductsCompanion &c : std::as_const(companions))
            connection.into(p).insert(c);
    }));
    const double contractInsert = msSince(timer);
    timer.restart();
    plain.insertAll(data);
    report("insert 100,000 products, one transaction", contractInsert, msSince(timer));

    // Read everything back as rows.
    timer.restart();
    const QList<Product> all = waitForTask(db.select(p).get());
    const double contractRead = msSince(timer);
    timer.restart();
    sqlite3_stmt *readAll = plain.prepare(QByteArray("SELECT " + allColumns + " FROM \"products\"").constData());
    const QList<Product> plainAll = plain.selectRows(readAll);
    sqlite3_finalize(readAll);
    report("read 100,000 products as rows", contractRead, msSince(timer));
    if (all.size() != productCount || plainAll.size() != productCount)
        qFatal("bench_app_database: read %lld and %lld rows, not %d", qint64(all.size()), qint64(plainAll.size()), productCount);

    // A 20-row page of one category, with and without a name search.
    const auto page = [&](bool search) {
        auto select = db.select(p);
        select.where(p.active.equals(true) && p.categoryId.equals("cat-3"));
        if (search)
            select.where(p.name.contains("tea"));
        select.orderBy({p.name.asc()}).limit(20, 40);
        return select;
    };
    for (const bool search : {false, true}) {
        timer.restart();
        for (int i = 0; i < pageRuns; ++i)
            waitForTask(page(search).get());
        const double contractPage = msSince(timer) / pageRuns;
        sqlite3_stmt *statement = plain.prepare(
            QByteArray("SELECT " + allColumns
                       + " FROM \"products\" WHERE \"products\".\"active\" = ? AND \"products\".\"category_id\" = ?"
                       + (search ? " AND \"products\".\"name\" LIKE ? ESCAPE '\\'" : "")
                       + " ORDER BY \"products\".\"name\" ASC LIMIT ? OFFSET ?")
                .constData());
        timer.restart();
        for (int i = 0; i < pageRuns; ++i) {
            int index = 1;
            sqlite3_bind_int64(statement, index++, 1);
            sqlite3_bind_text(statement, index++, "cat-3", -1, SQLITE_STATIC);
            if (search)
                sqlite3_bind_text(statement, index++, "%tea%", -1, SQLITE_STATIC);
            sqlite3_bind_int64(statement, index++, 20);
            sqlite3_bind_int64(statement, index++, 40);
            plain.selectRows(statement);
        }
        sqlite3_finalize(statement);
        report(search ? "20-row page with name search, of 100,000" : "20-row page, of 100,000", contractPage,
               msSince(timer) / pageRuns);
    }

    // Re-emission of a watched page after one stock update.
    {
        auto watch = page(false).watch();
        QEventLoop loop;
        QObject::connect(watch.get(), &db::QueryWatch::updated, &loop, &QEventLoop::quit);
        loop.exec();
        const QString id = watch->value().first().id;
        timer.restart();
        for (int i = 0; i < latencyRuns; ++i) {
            auto update = db.update(p).where(p.id.equals(id)).write({.quantity = double(i)});
            loop.exec();
            waitForTask(update);
        }
        const double contractLatency = msSince(timer) / latencyRuns;
        sqlite3_stmt *update = plain.prepare("UPDATE products SET quantity = ? WHERE id = ?");
        sqlite3_stmt *select = plain.prepare(
            QByteArray("SELECT " + allColumns
                       + " FROM \"products\" WHERE \"products\".\"active\" = 1 AND \"products\".\"category_id\" = 'cat-3'"
                         " ORDER BY \"products\".\"name\" ASC LIMIT 20 OFFSET 40")
                .constData());
        const QByteArray utf8Id = id.toUtf8();
        timer.restart();
        for (int i = 0; i < latencyRuns; ++i) {
            sqlite3_bind_double(update, 1, i);
            sqlite3_bind_text(update, 2, utf8Id.constData(), -1, SQLITE_STATIC);
            sqlite3_step(update);
            sqlite3_reset(update);
            plain.selectRows(select);
        }
        sqlite3_finalize(update);
        sqlite3_finalize(select);
        report("watched page re-emitted after a stock update", contractLatency, msSince(timer) / latencyRuns);
    }

    // An empty job's round trip, beside the smallest statement run in place.
    {
        timer.restart();
        for (int i = 0; i < emptyJobRuns; ++i)
            waitForTask(db.run([](db::Connection &) {}));
        const double contractJob = msSince(timer) * 1000 / emptyJobRuns;
        sqlite3_stmt *one = plain.prepare("SELECT 1");
        timer.restart();
        for (int i = 0; i < emptyJobRuns; ++i) {
            sqlite3_step(one);
            sqlite3_reset(one);
        }
        sqlite3_finalize(one);
        report("empty job round trip (plain: SELECT 1)", contractJob, msSince(timer) * 1000 / emptyJobRuns, "us");
    }
    return 0;
}
