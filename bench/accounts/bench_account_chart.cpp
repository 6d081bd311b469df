// Times the opening of the chart of accounts over 2,005 accounts (5 type roots, 20 headings
// under each, 19 leaves under each heading): the roots list and the children of each root
// (what the shown root rows read for their counts), then the first heading opened, beside a
// read of every account. Prints the times and the rows each read; best of five.
// Run: build/bench/accounts/bench_account_chart

#include "../bench_accounts.h"
#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/app_database.h"
#include "core/db/watched_list_model.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>

namespace {

const QStringList types{"asset", "liability", "equity", "revenue", "expense"};
constexpr int headingsPerRoot = 20;
constexpr int leavesPerHeading = 19;

void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        for (qsizetype t = 0; t < types.size(); ++t) {
            const QString root = QString::number(t + 1);
            insertBenchAccount(c, root, root, types.at(t), {}, true);
            for (int h = 0; h < headingsPerRoot; ++h) {
                const QString heading = root + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
                insertBenchAccount(c, heading, heading, types.at(t), root, true);
                for (int l = 0; l < leavesPerHeading; ++l) {
                    const QString leaf = heading + QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0'));
                    insertBenchAccount(c, leaf, leaf, types.at(t), heading);
                }
            }
        }
    }));
}

// Waits until every model has its first rows; gives the rows they hold.
qsizetype loaded(const QList<WatchedListModel *> &models)
{
    qsizetype rows = 0;
    for (WatchedListModel *model : models) {
        if (!model->isLoaded()) {
            QEventLoop loop;
            QObject::connect(model, &WatchedListModel::loadedChanged, &loop, &QEventLoop::quit);
            loop.exec();
        }
        rows += model->count();
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    AccountRepository &repository = test.scope().module<AccountsModule>().repository();

    qsizetype openingRows = 0;
    const double openingMs = bestOfFive([&] {
        // A new list each round, as a first opening makes.
        QObject owner;
        auto *roots = new WatchedListModel(db, repository.selectRoots(), &owner);
        loaded({roots});
        QList<WatchedListModel *> counts;
        for (int row = 0; row < roots->count(); ++row) {
            const QString id = roots->data(roots->index(row), roots->roleNames().key("id")).toString();
            counts.append(new WatchedListModel(db, repository.selectChildren(id), &owner));
        }
        openingRows = roots->count() + loaded(counts);
    });
    qsizetype levelRows = 0;
    const double levelMs = bestOfFive([&] {
        QObject owner;
        levelRows = loaded({new WatchedListModel(db, repository.selectChildren(QStringLiteral("100")), &owner)});
    });
    qsizetype allRows = 0;
    const double allMs = bestOfFive([&] {
        QObject owner;
        allRows = loaded({new WatchedListModel(db, repository.selectAll(std::nullopt), &owner)});
    });
    std::printf("%-52s %8.2f ms %6lld rows\n", "chart opened: roots and their children counted", openingMs,
                qlonglong(openingRows));
    std::printf("%-52s %8.2f ms %6lld rows\n", "one heading opened", levelMs, qlonglong(levelRows));
    std::printf("%-52s %8.2f ms %6lld rows\n", "every account read (what the tree avoids)", allMs, qlonglong(allRows));
    return 0;
}
