// Times the voucher list over 2,000 accounts and 50,000 vouchers of two lines each: the
// list opened (its first page), the next pages as the view scrolls, the list opened under a
// type and a status filter and under a search, and one voucher's approval showing in the
// loaded rows; beside a read of every voucher, what the paging avoids. Best of five.
// Run: build/bench/vouchers/bench_voucher_list

#include "../bench_accounts.h"
#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/app_database.h"
#include "core/documents/document_number.h"
#include "core/documents/document_writer.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/providers/voucher_list_model.h"
#include "features/vouchers/providers/voucher_list_state.h"
#include "features/vouchers/vouchers_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>

namespace {

constexpr int accountCount = 2000;
constexpr int voucherCount = 50000;
constexpr int pagesScrolled = 20;

QString accountId(int i)
{
    return QStringLiteral("acc-%1").arg(i, 4, 10, QLatin1Char('0'));
}

void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        for (int i = 0; i < accountCount; ++i)
            insertBenchAccount(c, accountId(i), QString::number(5000 + i), QStringLiteral("expense"));
        static const QStringList types{QStringLiteral("RV"), QStringLiteral("PV"), QStringLiteral("JV"),
                                       QStringLiteral("CV")};
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < voucherCount; ++i) {
            const QString id = QStringLiteral("v-%1").arg(i, 5, 10, QLatin1Char('0'));
            const QDateTime created = start.addSecs(qint64(i) * 600);
            VouchersCompanion voucher =
                VouchersCompanion::insert({.id = id,
                                           .voucherNumber = documentnumber::random(voucherkind::numberPrefix),
                                           .type = types.at(i % 4),
                                           .voucherDate = created});
            voucher.status = i % 3 == 0 ? QStringLiteral("approved") : QStringLiteral("draft");
            voucher.totalAmount = 10.0 + i % 100;
            voucher.createdAt = created;
            c.into(VouchersTable::instance()).insert(voucher);
            for (int side = 0; side < 2; ++side) {
                VoucherItemsCompanion line =
                    VoucherItemsCompanion::insert({.id = id + QString::number(side),
                                                   .voucherId = id,
                                                   .accountId = accountId((i + side * 7) % accountCount),
                                                   .accountName = QStringLiteral("Account")});
                line.debit = side == 0 ? 10.0 + i % 100 : 0.0;
                line.credit = side == 1 ? 10.0 + i % 100 : 0.0;
                c.into(VoucherItemsTable::instance()).insert(line);
            }
        }
    }));
}

// Runs the event loop until no page is being read.
void settle(VoucherListModel &model)
{
    while (model.loading() || model.loadingMore()) {
        QEventLoop loop;
        QObject::connect(&model, &PagedListModel::stateChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// A new list state (as a first opening makes) under these filters; gives its first rows.
qsizetype opened(VouchersModule &module, AppDatabase &db, const LocaleNotifier &locale, const QString &type,
                 const QString &status, const QString &search)
{
    VoucherListState state(db, module.repository(), locale);
    state.setTypeFilter(type);
    state.setStatusFilter(status);
    state.setSearch(search);
    settle(*state.vouchers());
    return state.vouchers()->count();
}

void print(const char *what, double ms, qsizetype rows)
{
    std::printf("%-58s %9.2f ms %6lld rows\n", what, ms, qlonglong(rows));
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    VouchersModule &module = test.scope().module<VouchersModule>();

    qsizetype rows = 0;
    double ms = bestOfFive([&] { rows = opened(module, db, test.scope().locale(), {}, {}, {}); });
    print("list opened: the first page", ms, rows);
    ms = bestOfFive(
        [&] { rows = opened(module, db, test.scope().locale(), QStringLiteral("PV"), QStringLiteral("draft"), {}); });
    print("list opened under PV and draft", ms, rows);
    ms = bestOfFive([&] { rows = opened(module, db, test.scope().locale(), {}, {}, QStringLiteral("3F2")); });
    print("list opened under the search 3F2", ms, rows);

    // Scrolling: each next page from a list already open, its first page excluded.
    VoucherListState scrolled(db, module.repository(), test.scope().locale());
    VoucherListModel &model = *scrolled.vouchers();
    settle(model);
    QList<double> pageMs;
    for (int page = 0; page < pagesScrolled; ++page) {
        QElapsedTimer timer;
        timer.start();
        model.loadMore();
        settle(model);
        pageMs.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(pageMs.begin(), pageMs.end());
    print("one page scrolled (median of 20)", pageMs.at(pageMs.size() / 2), VoucherListModel::pageSize);
    print("one page scrolled (slowest of 20)", pageMs.last(), model.count());

    // An approval of a loaded voucher: its row changes in place.
    const QString shown = model.data(model.index(5), Voucher::idRole).toString();
    QEventLoop changed;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &changed, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    waitForTask(module.repository().writer().apply(shown, voucherkind::approveAction));
    if (model.data(model.index(5), Voucher::statusRole).toString() != QStringLiteral("approved"))
        changed.exec();
    print("a loaded voucher approved, shown in its row", double(timer.nsecsElapsed()) / 1e6, model.count());

    ms = bestOfFive([&] { rows = waitForTask(module.repository().selectAll({}, {}).get()).size(); });
    print("every voucher read (what the paging avoids)", ms, rows);
    return 0;
}
