// The product sheet of the create return screens over 100,000 products: the time from
// opening it to its first page, from each keystroke of a search typed letter by letter to
// that search's first page, and per further page while scrolling; beside reading every
// active product by name once, what a sheet handed the whole list would pay at each tap.
// Each figure is the median of 20 (the keystrokes: each of the 12 letters, best of five).
// Run: build/bench/returns/bench_return_product_picker

#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/returns/providers/return_product_picker.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int productCount = 100'000;

// Runs the event loop until the picker has no read running; gives the ms since `timer` started.
double untilLoaded(ReturnProductPicker &picker, const QElapsedTimer &timer)
{
    QEventLoop loop;
    QObject::connect(&picker, &ReturnProductPicker::stateChanged, &loop, [&] {
        if (!picker.loading() && !picker.loadingMore())
            loop.quit();
    });
    if (picker.loading() || picker.loadingMore())
        loop.exec();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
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
            ProductsCompanion row =
                ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')),
                                           .name = QStringLiteral("Product %1").arg(i, 6, 10, QLatin1Char('0')),
                                           .sellingPrice = double(i % 500)});
            row.code = QStringLiteral("C%1").arg(i);
            connection.into(db.products()).insert(row);
        }
    }));

    QList<double> opened;
    QList<double> pages;
    for (int round = 0; round < 20; ++round) {
        QElapsedTimer timer;
        timer.start();
        ReturnProductPicker picker(nullptr, &test.scope());
        opened.append(untilLoaded(picker, timer));
        timer.restart();
        picker.loadMore();
        pages.append(untilLoaded(picker, timer));
    }

    const QString typed = QStringLiteral("Product 0999");
    QList<double> keystrokes;
    for (int length = 1; length <= typed.size(); ++length) {
        keystrokes.append(bestOfFive([&] {
            ReturnProductPicker picker(nullptr, &test.scope());
            QElapsedTimer idle;
            idle.start();
            untilLoaded(picker, idle);
            QElapsedTimer timer;
            timer.start();
            picker.setSearch(typed.left(length));
            untilLoaded(picker, timer);
        }));
    }

    const double everyProduct = bestOfFive([&] {
        waitForTask(db.customSelect(QStringLiteral("SELECT * FROM products WHERE active = 1 ORDER BY name"), {}));
    });

    std::printf("products %d, pages of %d\n", productCount, int(ReturnProductPicker::pageSize));
    std::printf("sheet opened to first page     median %8.3f ms\n", median(opened));
    std::printf("further page                   median %8.3f ms\n", median(pages));
    std::printf("keystroke to its first page    median %8.3f ms, worst %8.3f ms (%d letters)\n", median(keystrokes),
                *std::max_element(keystrokes.begin(), keystrokes.end()), int(keystrokes.size()));
    std::printf("every active product read once        %8.3f ms (best of five)\n", everyProduct);
    return 0;
}
