// Times a first pull of 50,000 products from the local fake tenant (pages of 200 over TLS,
// one transaction per page) beside the plain work it cannot avoid: parsing the same page
// answers with nlohmann::json and inserting their rows with one prepared sqlite3 statement,
// one transaction per page, in this process. With LEDROVA_BENCH_WITHOUT_SEARCH_INDEX set, the
// products' search index is dropped first: the pull as it was before it (goal: the index adds
// at most 0.3 times that). Run: build/bench/sync/bench_product_pull [count]

#include "../bench_environment.h"
#include "../plain_sqlite.h"
#include "core/auth/auth_notifier.h"
#include "core/db/database.h"
#include "core/db/product_search.h"
#include "core/db/tables/products_table.h"
#include "core/db/trigram_index.h"
#include "core/providers/app_scope.h"
#include "core/sync/data_sync_service.h"
#include "features/categories/data/category_sync.h"
#include "features/products/data/product_sync.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_server.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QUuid>

#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

// Parse each page, insert its rows with one prepared statement, one transaction per page.
qint64 baseline(const QString &file, const QList<std::string> &pages)
{
    // The table is created before the clock starts, but the prepare, the parsing, the binds, the
    // commits and the finalize all fall inside the timed stretch. Closing the file does not.
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, ProductsTable::instance().createTableStatement().toUtf8().constData());
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *insert = nullptr;
    // `synced` is the literal 1, not a placeholder, so from there on the parameter numbers run one
    // behind the columns: 16 is `version`, 17 is `last_synced`, 18 `created_at` and 19
    // `updated_at`. A column added here shifts the bind numbers below.
    sqlite3_prepare_v2(db,
                       "INSERT INTO products (id, server_id, name, name_ar, code, selling_price, purchase_price, "
                       "quantity, tax, discount, discount_type, category_id, brand_id, product_type, reorder_level, "
                       "version, synced, last_synced, created_at, updated_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                       -1, &insert, nullptr);
    // Read once, so all rows share one timestamp and the loop spends no time on the system clock.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const std::string &page : pages) {
        const Json body = Json::parse(page);
        exec(db, "BEGIN");
        for (const Json &item : body["products"]) {
            bindText(insert, 1, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
            // The answer's numeric ids are stored as text, as are the category and brand ids
            // below.
            bindText(insert, 2, std::to_string(item["id"].get<int>()));
            bindText(insert, 3, item["name"]["en"].get<std::string>());
            bindText(insert, 4, item["name"]["ar"].get<std::string>());
            bindText(insert, 5, item["product_code"].get<std::string>());
            sqlite3_bind_double(insert, 6, item["selling_price"].get<double>());
            // This price arrives as a JSON string, unlike the selling price, so it is read as text
            // and converted; asking the value for a double directly would throw.
            sqlite3_bind_double(insert, 7, std::stod(item["purchase_price"].get<std::string>()));
            sqlite3_bind_double(insert, 8, item["quantity"].get<double>());
            sqlite3_bind_double(insert, 9, item["tax"].get<double>());
            sqlite3_bind_double(insert, 10, item["discount"].get<double>());
            bindText(insert, 11, item["discount_type"].get<std::string>());
            bindText(insert, 12, std::to_string(item["category"]["id"].get<int>()));
            bindText(insert, 13, std::to_string(item["brand"]["id"].get<int>()));
            bindText(insert, 14, item["item_type"].get<std::string>());
            sqlite3_bind_int64(insert, 15, item["reorder_level"].get<qint64>());
            sqlite3_bind_int64(insert, 16, item["version"].get<qint64>());
            sqlite3_bind_int64(insert, 17, now);
            sqlite3_bind_int64(insert, 18, now);
            sqlite3_bind_int64(insert, 19, now);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before it takes new values. The
            // reset leaves the old bindings in place, which does no harm because every parameter
            // is bound again for the next row.
            sqlite3_reset(insert);
        }
        exec(db, "COMMIT");
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(insert);
    const qint64 elapsed = timer.nsecsElapsed();
    sqlite3_close(db);
    return elapsed;
}

// Prints the total in ms and the share of one row in us: 5,000,000,000 ns over 50,000 rows shows
// as 5000.0 ms and 100.00 us/row.
void report(const char *what, qint64 nanoseconds, int rows)
{
    std::printf("%-52s %9.1f ms  %7.2f us/row\n", what, double(nanoseconds) / 1e6, double(nanoseconds) / 1e3 / rows);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50'000;

    // Declared before the scope that talks to it, so it is destroyed after that scope and outlives
    // its last request.
    FakeTenantServer server;
    TestScopeOptions options;
    options.deployment = server.deployment();
    TestScope test(options);
    AppScope &scope = test.scope();
    waitForTask(scope.authNotifier().setAuth(server.domain(), QStringLiteral("token")));
    const FakeCatalogue catalogue = FakeCatalogue::seeded(server, count);
    std::shared_ptr<DataSyncService> service = scope.dataSyncService();
    // Products name a category and a brand, so both lists are pulled and waited for here, which
    // also keeps their cost out of the timed pull.
    waitForTask(pullCategories(*service));
    waitForTask(service->pull(QStringLiteral("brand")));
    // The pull as it was before the products' search index, for the cost the index adds.
    const bool withoutIndex = qEnvironmentVariableIsSet("LEDROVA_BENCH_WITHOUT_SEARCH_INDEX");
    // Only the variable's presence counts: setting it to 0, or to nothing at all, drops the index
    // too. The drop ends before the clock starts, so only its effect on the pull is measured.
    if (withoutIndex) {
        waitForTask(scope.appDatabase().run([](db::Connection &c) {
            for (const QString &statement : productsearch::index().dropStatements())
                c.rawStatement(statement);
        }));
    }
    std::printf("products' search index: %s\n", withoutIndex ? "dropped (as before it)" : "kept by its triggers");

    QElapsedTimer timer;
    timer.start();
    waitForTask(service->pull(QStringLiteral("product")));
    const qint64 pulled = timer.nsecsElapsed();
    // Counted after the clock has stopped. A pull that ended short shows here, such as 49800 of
    // 50000, and its time should then not be compared; the exit code stays 0 either way.
    const auto stored =
        waitForTask(scope.appDatabase().customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM products")));
    std::printf("products stored: %lld of %d\n", stored.constFirst().read<qint64>(QStringLiteral("n")), count);

    // The bodies are collected before `baseline` starts its clock, so the plain side pays for
    // parsing and inserting but not for building or fetching pages.
    const QList<std::string> pages = pageBodies(*catalogue.products, productPageSize, count);
    const qint64 plain = baseline(QDir(test.documentsDir()).filePath(QStringLiteral("baseline.db")), pages);

    report("first product pull (fake tenant over TLS)", pulled, count);
    report("baseline: JSON parse + prepared inserts", plain, count);
    // How many times the plain work the pull takes: 6,000 ms against 2,000 ms prints 3.00 x.
    std::printf("%-52s %9.2f x\n", "ratio", double(pulled) / double(plain));
    return 0;
}
