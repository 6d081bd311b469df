// Opens the product list over 100,000 products and scrolls 1,000 rows, page by page, as the
// screen's list model does it, and prints the time to the first page and per further page
// (each the time from the request to the rows in the model, the UI thread free meanwhile).
// Then, with those 1,000 rows loaded and the list following the table, the time from a
// write's commit to the list showing it: one product's price (the row read alone, updated in
// place), one product renamed so that it moves (read alone, placed by the list's order), one
// product stored by a writer of its own as a pull stores a page (the window read again);
// median of 20 each. Last, a search page that matches few rows (100 of the 100,000) beside
// a plain table scan of the same condition and the first page without a search, best of
// five each. Then pages deep in the list, at rows 0, 50,000 and 99,980, by name, by price
// (500 prices: long runs of ties) and for a search that every product matches: the page as
// the list reads it (on from the values of the last row it shows), the same rows by offset
// in the list's order, and the plain query on the sort's column alone by offset; and, for
// the sorts, the order ended on the id instead of the rowid (no index holds it) by offset.
// Run: build/bench/products/bench_product_list

#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_list_controller.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int productCount = 100'000;
constexpr int scrolledRows = 1'000;

// Runs the event loop until the controller has no load running; gives the time in ms.
double untilLoaded(ProductListController &list, QElapsedTimer &timer)
{
    QEventLoop loop;
    QObject::connect(&list, &ProductListController::stateChanged, &loop, [&] {
        if (!list.loading() && !list.loadingMore())
            loop.quit();
    });
    if (list.loading() || list.loadingMore())
        loop.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs `write` and the event loop until the list signals `signal`; gives the ms from the
// write's commit (the awaited job back on this thread) to that signal.
template <typename Signal, typename Write> double untilShown(ProductListController &list, Signal signal, Write write)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double shownAt = -1;
    const QMetaObject::Connection shown = QObject::connect(&list, signal, &loop, [&] {
        if (shownAt < 0)
            shownAt = double(timer.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    waitForTask(write());
    timer.start();
    if (shownAt < 0)
        loop.exec();
    QObject::disconnect(shown);
    return shownAt;
}

void timeFollowing(AppDatabase &db, ProductRepository &repository, ProductListController &list)
{
    QList<double> edits;
    QList<double> moves;
    QList<double> pulls;
    for (int round = 0; round < 20; ++round) {
        const QString id = QStringLiteral("p%1").arg(100 + round * 7, 6, 10, QLatin1Char('0'));
        edits.append(untilShown(list, &QAbstractItemModel::dataChanged,
                                [&] { return repository.update(id, ProductUpdate{.sellingPrice = 1000.0 + round}); }));
        // Renamed to sort a few rows further down, still inside the window.
        const QString moved = QStringLiteral("p%1").arg(300 + round, 6, 10, QLatin1Char('0'));
        moves.append(untilShown(list, &QAbstractItemModel::rowsInserted, [&] {
            return repository.update(
                moved,
                ProductUpdate{.sellingPrice = 1.0,
                              .name = QStringLiteral("Product %1x").arg(305 + round, 6, 10, QLatin1Char('0'))});
        }));
        const QString pulled = QStringLiteral("pulled%1").arg(round);
        pulls.append(untilShown(list, &QAbstractItemModel::rowsInserted, [&] {
            return db.transaction([pulled](db::Connection &connection) {
                connection.into(ProductsTable::instance())
                    .insert(ProductsCompanion::insert(
                        {.id = pulled, .name = QStringLiteral("Product 000400 %1").arg(pulled), .sellingPrice = 1.0}));
            });
        }));
    }
    std::printf("list of %d rows open, median of %d, from the commit to the row shown:\n", int(list.count()),
                int(edits.size()));
    std::printf("  one product edited in place   %8.3f ms\n", median(edits));
    std::printf("  one product moved by a rename %8.3f ms\n", median(moves));
    std::printf("  one product stored as pulled  %8.3f ms (the window read again)\n", median(pulls));
}

void timeSearchPage(AppDatabase &db, ProductRepository &repository)
{
    const QString search = QStringLiteral("Product 0999");
    const double page = bestOfFive([&] {
        if (waitForTask(repository.getPage(ProductPageQuery{.search = search})).size() != ProductRepository::pageSize)
            qFatal("the search page is not full");
    });
    // The same rows read by a scan of the table, sorted afterwards.
    const QString like = QStringLiteral("%") + search + QStringLiteral("%");
    const double scan = bestOfFive([&] {
        waitForTask(db.customSelect(QStringLiteral("SELECT * FROM products NOT INDEXED WHERE active = 1 AND (name "
                                                   "LIKE ? OR code LIKE ? OR name_ar LIKE ?) ORDER BY name LIMIT 20"),
                                    {like, like, like}));
    });
    const double unsearched = bestOfFive([&] { waitForTask(repository.getPage(ProductPageQuery{})); });
    std::printf("search page (100 of %d match)  %8.3f ms\n", productCount, page);
    std::printf("plain table scan, same rows     %8.3f ms (page / scan %.2f)\n", scan, page / scan);
    std::printf("first page without a search     %8.3f ms\n", unsearched);
}

// The ms of one read of `sql` with `arguments`, best of five.
double plainPage(AppDatabase &db, const QString &sql, const db::SqlValues &arguments)
{
    return bestOfFive([&] {
        if (waitForTask(db.customSelect(sql, arguments)).size() != ProductRepository::pageSize)
            qFatal("bench: the plain page is not full: %s", qPrintable(sql));
    });
}

void timeDeepPages(AppDatabase &db, ProductRepository &repository)
{
    struct Case
    {
        const char *name;
        ProductPageQuery query;
        QString where;    // the plain query's condition
        QString column;   // its sort
        bool formerOrder; // also time the order ended on the id
    };
    const QString common = QStringLiteral("Product");
    const QString like = QStringLiteral("%") + common + QStringLiteral("%");
    const QList<Case> cases{
        {"by name", ProductPageQuery{}, QStringLiteral("active = 1"), QStringLiteral("name"), true},
        {"by price", ProductPageQuery{.sort = ProductSort::PriceAsc}, QStringLiteral("active = 1"),
         QStringLiteral("selling_price"), true},
        {"search for a common word", ProductPageQuery{.search = common},
         QStringLiteral("active = 1 AND (name LIKE ?1 OR code LIKE ?1 OR name_ar LIKE ?1)"), QStringLiteral("name"),
         false},
    };
    std::printf("pages deep in the list, best of five (ms):\n");
    std::printf("  %-26s %8s %10s %10s %10s %10s\n", "", "row", "as listed", "by offset", "plain", "id last");
    for (const Case &c : cases) {
        const auto select = repository.selectList(c.query).description();
        const db::SqlValues likeArgument = c.query.search ? db::SqlValues{like} : db::SqlValues{};
        for (const qint64 depth : {qint64(0), qint64(50'000), qint64(99'980)}) {
            // The list shows the rows before `depth`; its last one's ordering values.
            std::optional<db::SqlValues> from;
            if (depth > 0) {
                auto last = select;
                last.filter.limit = 1;
                last.filter.offset = depth - 1;
                from = waitForTask(db.run([last](db::Connection &connection) {
                           QList<db::SqlValues> keys;
                           last.run(connection, keys);
                           return keys;
                       })).value(0);
            }
            auto page = from ? select.startingAt(*from) : select;
            page.filter.limit = ProductRepository::pageSize + (from ? 1 : 0);
            const double listed = bestOfFive([&] {
                waitForTask(db.run([page](db::Connection &connection) {
                    QList<db::SqlValues> keys;
                    if (page.run(connection, keys).size() != page.filter.limit)
                        qFatal("bench: the listed page is not full");
                }));
            });
            auto byOffset = select;
            byOffset.filter.limit = ProductRepository::pageSize;
            byOffset.filter.offset = depth;
            const double offset = bestOfFive(
                [&] { waitForTask(db.run([byOffset](db::Connection &connection) { byOffset.run(connection); })); });
            const QString plainSql = QStringLiteral("SELECT * FROM products WHERE %1 ORDER BY %2 LIMIT %3 OFFSET %4")
                                         .arg(c.where, c.column)
                                         .arg(ProductRepository::pageSize)
                                         .arg(depth);
            const double plain = plainPage(db, plainSql, likeArgument);
            const double former = c.formerOrder
                ? plainPage(db,
                            QStringLiteral("SELECT * FROM products WHERE %1 ORDER BY %2, id LIMIT %3 "
                                           "OFFSET %4")
                                .arg(c.where, c.column)
                                .arg(ProductRepository::pageSize)
                                .arg(depth),
                            likeArgument)
                : 0.0;
            const QByteArray formerText = c.formerOrder ? QByteArray::number(former, 'f', 3) : QByteArray("-");
            std::printf("  %-26s %8lld %10.3f %10.3f %10.3f %10s\n", depth == 0 ? c.name : "", qlonglong(depth), listed,
                        offset, plain, formerText.constData());
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    waitForTask(db.transaction([&](db::Connection &connection) {
        for (int i = 0; i < productCount; ++i) {
            connection.into(db.products())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')),
                                                   .name = QStringLiteral("Product %1").arg(i, 6, 10, QLatin1Char('0')),
                                                   .sellingPrice = double(i % 500)}));
        }
    }));

    QElapsedTimer timer;
    timer.start();
    ProductListController list(nullptr, &test.scope());
    const double firstPage = untilLoaded(list, timer);

    QList<double> pages;
    while (list.rowCount() < scrolledRows) {
        timer.restart();
        list.loadMore();
        pages.append(untilLoaded(list, timer));
    }
    std::sort(pages.begin(), pages.end());
    double sum = 0;
    for (double page : pages)
        sum += page;
    std::printf("products %d, rows scrolled %d\n", productCount, int(list.rowCount()));
    std::printf("time to first page          %8.3f ms\n", firstPage);
    std::printf("further page: mean %8.3f ms, median %8.3f ms, worst %8.3f ms (%d pages)\n", sum / double(pages.size()),
                pages.at(pages.size() / 2), pages.last(), int(pages.size()));
    timeFollowing(db, test.scope().module<ProductsModule>().repository(), list);
    timeSearchPage(db, test.scope().module<ProductsModule>().repository());
    timeDeepPages(db, test.scope().module<ProductsModule>().repository());
    return 0;
}
