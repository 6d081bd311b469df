// Times a full-scope stock take over 100,000 products: the creation with its items and
// queued payload, 1,000 counts (each queued, the take being known to the server), counts
// typed on the count screen (from the keystroke to the stored row shown in the screen's
// model), the completion and the report's read; prints the times and the sizes of the
// queued payloads.
// Run: build/bench/stock_take/bench_stock_take

#include "../bench_environment.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/documents/document_writer.h"
#include "core/sync/sync_queue_dao.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_count_controller.h"
#include "features/stock_take/providers/stock_take_report.h"
#include "features/stock_take/stock_take_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int productCount = 100'000;
// Products holding stock: each must be counted before the take can complete.
constexpr int stockedCount = 1'000;
// Counts typed on the count screen, each on another card.
constexpr int typedCount = 100;

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, double ms)
{
    std::printf("%-44s %10.1f ms\n", what, ms);
    std::fflush(stdout);
}

void reportSize(const char *what, qint64 rows, qint64 bytes)
{
    std::printf("%-44s %10lld rows %12lld bytes\n", what, qlonglong(rows), qlonglong(bytes));
    std::fflush(stdout);
}

// Every other product has a server id; the first `stockedCount` by name hold stock.
void insertProducts(AppDatabase &db)
{
    waitForTask(db.transaction([&db](db::Connection &connection) {
        for (int i = 0; i < productCount; ++i) {
            ProductsCompanion row =
                ProductsCompanion::insert({.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                           .name = QStringLiteral("Product %1").arg(i, 6, 10, QLatin1Char('0')),
                                           .sellingPrice = 1.0 + i % 100});
            row.quantity = i < stockedCount ? double(1 + i % 50) : 0.0;
            if (i % 2 == 0)
                row.serverId = QString::number(100'000 + i);
            connection.into(db.products()).insert(row);
        }
    }));
}

// The queue's rows of one operation: how many and the bytes of their payloads (UTF-8).
void reportQueued(const QList<SyncQueueData> &rows, const QString &entityType, const QString &operation,
                  const char *what)
{
    qint64 count = 0;
    qint64 bytes = 0;
    for (const SyncQueueData &row : rows) {
        if (row.entityType == entityType && row.operation == operation) {
            ++count;
            bytes += row.payload.toUtf8().size();
        }
    }
    reportSize(what, count, bytes);
}

// Runs the event loop until `done()` holds, looking again at every change of `model`.
template <typename Done> void until(QAbstractItemModel &model, Done done)
{
    QEventLoop loop;
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &loop, check);
    QObject::connect(&model, &QAbstractItemModel::modelReset, &loop, check);
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &loop, check);
    if (!done())
        loop.exec();
}

int roleOf(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

// Counts typed on the count screen: each from the keystroke (the card's write) to its row in
// the screen's model showing the stored count.
void timeTypedCounts(AppScope &scope, const QString &takeId)
{
    StockTakeCountController controller(scope, nullptr);
    controller.setStockTakeId(takeId);
    QAbstractItemModel &shown = *controller.shownItems();
    QEventLoop loading;
    QObject::connect(&controller, &StockTakeCountController::itemsChanged, &loading, [&] {
        if (controller.loaded())
            loading.quit();
    });
    if (!controller.loaded())
        loading.exec();
    const int idRole = roleOf(shown, "id");
    const int countRole = roleOf(shown, "countedQuantity");

    QList<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < typedCount; ++i) {
        const int row = int((qint64(i) * 997) % shown.rowCount());
        const QString itemId = shown.index(row, 0).data(idRole).toString();
        const double count = 5'000 + i;
        timer.restart();
        controller.writeCount(itemId, count);
        until(shown, [&] { return shown.index(row, 0).data(countRole).toDouble() == count; });
        times.append(elapsedMs(timer));
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double time : times)
        sum += time;
    std::printf("%-44s %10.2f ms median, %.2f mean, %.2f worst (%d counts)\n",
                "typed count to the card (keystroke to model)", times.at(times.size() / 2), sum / times.size(),
                times.last(), int(times.size()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    SyncQueueDao &queue = test.scope().syncQueueDao();
    StockTakeRepository &repository = test.scope().module<StockTakeModule>().repository();
    insertProducts(db);
    std::printf("%d active products, %d of them in stock\n", productCount, stockedCount);

    QElapsedTimer timer;
    timer.start();
    const QString reference = waitForTask(repository.getNextReference());
    const QString id = waitForTask(repository.create(QDateTime::currentDateTime(), QStringLiteral("Year end"),
                                                     reference, StockTakeRepository::fullScope, std::nullopt));
    report("create (full scope, items and queue row)", elapsedMs(timer));

    // As after the creation's push.
    StockTakesCompanion pushed;
    pushed.serverId = QStringLiteral("900");
    waitForTask(db.update(db.stockTakes()).where(db.stockTakes().id.equals(id)).write(pushed));

    timer.restart();
    const QList<StockTakeItem> items = waitForTask(repository.getItems(id));
    report("read the items", elapsedMs(timer));

    timer.restart();
    int counted = 0;
    for (const StockTakeItem &item : items) {
        if (item.systemQuantity <= 0)
            continue;
        waitForTask(repository.updateItemCount(item.id, item.systemQuantity + counted % 3));
        ++counted;
    }
    const double countMs = elapsedMs(timer);
    report("count 1,000 items, one after the other", countMs);
    report("  per count", countMs / counted);

    timeTypedCounts(test.scope(), id);

    timer.restart();
    waitForTask(test.scope().module<StockTakeModule>().writer().apply(id, stocktakekind::completeAction));
    report("complete", elapsedMs(timer));

    timer.restart();
    StockTakeReport takeReport(nullptr, &test.scope());
    QEventLoop reading;
    QObject::connect(&takeReport, &FutureState::statusChanged, &reading, [&] {
        if (takeReport.status() != FutureState::Loading)
            reading.quit();
    });
    takeReport.setDocumentId(id);
    if (takeReport.status() == FutureState::Loading)
        reading.exec();
    report("read the report (figures and lines)", elapsedMs(timer));
    std::printf("%-44s %10lld items %lld with a variance\n", "report",
                takeReport.summary().value(QStringLiteral("totalItems")).toLongLong(),
                takeReport.summary().value(QStringLiteral("varianceItems")).toLongLong());

    const QList<SyncQueueData> rows = waitForTask(queue.getAll());
    reportQueued(rows, stocktakekind::name, QStringLiteral("create"), "queued creation");
    reportQueued(rows, StockTakeRepository::countEntityType, QStringLiteral("update"), "queued counts");
    reportQueued(rows, stocktakekind::name, QStringLiteral("update"), "queued completion");
    return 0;
}
