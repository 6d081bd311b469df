// The sales screen over 20,000 products, offscreen at 1280 x 800: the time from creating
// the screen to its first product cards on show (its first opening, which loads the QML
// types, apart), the time per further page while the grid
// is scrolled to its end (from the scroll to the page's rows in the grid's model), and a
// search from the debounced text to its matches in the grid's model; median of 11 each for
// a text that matches 10 products, one that matches nothing, and a category chosen. Prints
// how many cards exist after each step: the grid makes the visible ones and a small buffer,
// never one per product.
// Run: QT_QPA_PLATFORM=offscreen build/bench/pos/bench_pos_grid

#include "../bench_environment.h"
#include "../timing.h"
#include "core/db/app_database.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/pos_category_tabs.h"
#include "features/pos/providers/pos_screen_controller.h"
#include "support/quick_items.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int productCount = 20'000;
constexpr int categoryCount = 20;
constexpr int pagesScrolled = 10;

// How long any one wait may take.
constexpr int deadlineMs = 10'000;

// Runs the event loop until `done` holds, checking after every event batch; false when it
// still does not at the deadline.
template <typename Done> bool runUntil(Done done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// A wait the bench cannot go on without: past the deadline it stops, saying what did not come.
template <typename Done> void waitOrStop(const char *what, Done done)
{
    if (!runUntil(done)) {
        std::fprintf(stderr, "bench_pos_grid: %s did not come within %d s\n", what, deadlineMs / 1000);
        std::exit(1);
    }
}

void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        for (int c = 0; c < categoryCount; ++c) {
            connection.into(CategoriesTable::instance())
                .insert(
                    CategoriesCompanion::insert({.id = QStringLiteral("c%1").arg(c),
                                                 .name = QStringLiteral("Category %1").arg(c, 2, 10, QChar(u'0'))}));
        }
        for (int i = 0; i < productCount; ++i) {
            connection.into(ProductsTable::instance())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(i, 5, 10, QChar(u'0')),
                                                   .name = QStringLiteral("Product %1").arg(i, 5, 10, QChar(u'0')),
                                                   .code = QStringLiteral("628%1").arg(i, 10, 10, QChar(u'0')),
                                                   .sellingPrice = double(i % 500) + 0.5,
                                                   .quantity = double(i % 7),
                                                   .categoryId = QStringLiteral("c%1").arg(i % categoryCount)}));
        }
    }));
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestScope test;
    fill(test.scope().appDatabase());

    std::unique_ptr<QQmlEngine> engine = test.makeEngine();
    QQmlComponent component(engine.get());
    component.setData("import QtQuick\nimport Ledrova\n"
                      "Window { width: 1280; height: 800; visible: true; PosScreen { anchors.fill: parent } }",
                      QUrl(QStringLiteral("qrc:/bench/PosWindow.qml")));

    // The first opening loads every QML type the screen uses; the screen opened again, as
    // the running application opens it, finds them loaded.
    QElapsedTimer timer;
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    QQuickItem *grid = nullptr;
    const auto open = [&] {
        root.reset();
        timer.restart();
        root.reset(component.create());
        if (!root)
            qFatal("%s", qPrintable(component.errorString()));
        window = qobject_cast<QQuickWindow *>(root.get());
        waitOrStop("the first product card", [&] {
            grid = findQuickItem(window->contentItem(), QStringLiteral("productGrid"));
            return grid && grid->isVisible() && findQuickItem(grid, QStringLiteral("posProduct_p00000"));
        });
        return msSince(timer);
    };
    const double firstOpened = open();
    QList<double> openings;
    for (int run = 0; run < 5; ++run)
        openings.append(open());
    const auto cardCount = [&] {
        int count = 0;
        for (QQuickItem *child : grid->property("contentItem").value<QQuickItem *>()->childItems())
            count += child->isVisible() ? 1 : 0;
        return count;
    };

    PosProductList *products = test.scope().module<PosModule>().catalogue().products();
    // The catalogue lives for the run: a screen opened again shows the rows it holds, so its
    // first page is timed on its own too.
    QList<double> firstPages;
    for (int run = 0; run < 5; ++run) {
        timer.restart();
        products->reload();
        waitOrStop("the first page", [&] { return !products->loading(); });
        firstPages.append(msSince(timer));
    }
    std::printf("products %d; grid at 1280 x 800, %d columns\n", productCount,
                grid->parentItem()->property("columns").toInt());
    std::printf("first opening, QML types loaded %8.3f ms\n", firstOpened);
    std::printf("screen created to first cards   %8.3f ms median of %d (%d rows loaded, %d cards made)\n",
                median(openings), int(openings.size()), products->count(), cardCount());
    std::printf("first page read again           %8.3f ms median of %d\n", median(firstPages), int(firstPages.size()));

    // The grid shows again after the last reload before it is scrolled.
    waitOrStop("the first page's cards", [&] { return grid->isVisible() && cardCount() > 0; });
    QList<double> pages;
    for (int page = 0; page < pagesScrolled; ++page) {
        // A page the grid asked for by itself (its content grew while it showed its end)
        // comes in first, so the scroll below is what asks for the next one.
        waitOrStop("a page the grid asked for", [&] { return !products->loadingMore(); });
        const int loaded = products->count();
        timer.restart();
        grid->setProperty("contentY", grid->property("contentHeight").toReal() - grid->height());
        if (!runUntil([&] { return products->count() > loaded && !products->loadingMore(); })) {
            std::printf("scrolled to the end, no page came within %d s (%d rows loaded)\n", deadlineMs / 1000,
                        products->count());
            break;
        }
        pages.append(msSince(timer));
    }
    if (pages.isEmpty())
        pages.append(0);
    std::printf("further page while scrolling    %8.3f ms median, %8.3f ms worst (%d pages; %d rows loaded, %d "
                "cards made)\n",
                median(pages), *std::max_element(pages.begin(), pages.end()), int(pages.size()), products->count(),
                cardCount());

    auto *sale = window->findChild<PosScreenController *>();
    auto *tabs = window->findChild<PosCategoryTabs *>();
    const auto timeShown = [&](auto change, auto shown) {
        QList<double> runs;
        for (int run = 0; run < 11; ++run) {
            tabs->chooseCategory(QString()); // everything, as the screen opens
            waitOrStop("the whole catalogue", [&] { return !products->loading() && products->count() > 0; });
            timer.restart();
            change();
            waitOrStop("the search's or category's rows", [&] { return !products->loading() && shown(); });
            runs.append(msSince(timer));
        }
        return median(runs);
    };
    const double found =
        timeShown([&] { sale->search(QStringLiteral("Product 1234")); }, [&] { return products->count() == 10; });
    const double none =
        timeShown([&] { sale->search(QStringLiteral("no such product")); }, [&] { return products->count() == 0; });
    const double category =
        timeShown([&] { tabs->chooseCategory(QStringLiteral("c7")); }, [&] { return products->count() > 0; });
    std::printf("search to its matches           %8.3f ms median (10 of %d match)\n", found, productCount);
    std::printf("search matching nothing         %8.3f ms median\n", none);
    std::printf("a category chosen               %8.3f ms median (%d cards made)\n", category, cardCount());
    return 0;
}
