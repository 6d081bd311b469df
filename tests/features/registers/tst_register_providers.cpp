/*
 * Checks the lists and states that the feature modules hand out through the app scope, as several
 * screens would share them. The tests get a module from the scope, change an input such as the
 * search, the threshold or a table row, and wait for the models to follow. Models load
 * asynchronously, so a test polls until one is loaded before reading its columns. Changing a
 * search or the threshold may replace the model, so it is fetched again from its owner afterwards.
 */
#include "core/db/watched_list_model.h"
#include "core/providers/searched_list.h"
#include "features/brands/brands_module.h"
#include "features/categories/categories_module.h"
#include "features/categories/providers/category_lists.h"
#include "features/categories/providers/category_parent_choices.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/providers/stock_list_state.h"
#include "features/stock/providers/stock_summary_state.h"
#include "features/stock/stock_module.h"
#include "registers_fixture.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

QStringList choiceIds(const CategoryParentChoices &choices)
{
    QStringList ids;
    for (const QVariant &choice : choices.choices())
        ids << choice.toMap().value(QStringLiteral("id")).toString();
    return ids;
}

} // namespace

// The lists the screens share through the container, following their inputs and tables.
class TestRegisterProviders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSharedSearchNarrowsEveryReaderAndTheListFollowsTheTable()
    {
        Registers r;
        SearchedList &brands = r.test.scope().module<BrandsModule>().list();
        QAbstractItemModel *all = brands.list();
        QTRY_VERIFY(loaded(all));
        QCOMPARE(column(all, "name"), (QStringList{"Acme", "Local"}));

        QSignalSpy replaced(&brands, &SearchedList::listChanged);
        brands.setSearch(QStringLiteral("loc"));
        // The signal has fired by the time setSearch() returns, and the list is now another model;
        // the pointer taken above no longer stands for it.
        QCOMPARE(replaced.size(), 1);
        QTRY_VERIFY(loaded(brands.list()));
        QCOMPARE(column(brands.list(), "name"), QStringList{"Local"});

        // b2 is Local, the one brand left by the search, so the list becomes empty once it follows
        // the table.
        waitForTask(r.test.scope().module<BrandsModule>().repository().deleteBrand("b2"));
        QTRY_COMPARE(brands.list()->rowCount(), 0);
    }

    void childrenOfOneParentShareOneModel()
    {
        Registers r;
        CategoryLists &lists = r.test.scope().module<CategoriesModule>().lists();
        // Both calls must give the same object. A new model on every call would also start loading
        // afresh at each step of the poll below.
        QCOMPARE(lists.children("c1"), lists.children("c1"));
        QTRY_VERIFY(loaded(lists.children("c1")));
        QCOMPARE(column(lists.children("c1"), "name"), QStringList{"Juice"});
        QTRY_VERIFY(loaded(lists.roots()));
        QCOMPARE(column(lists.roots(), "name"), (QStringList{"Drinks", "Food"}));
    }

    void parentChoicesLeaveOutTheBranchAndFollowTheSearch()
    {
        Registers r;
        CategoriesModule &categories = r.test.scope().module<CategoriesModule>();
        std::unique_ptr<CategoryParentChoices> choices(categories.makeParentChoices(nullptr));
        QTRY_VERIFY(choices->isLoaded());
        QCOMPARE(choiceIds(*choices), (QStringList{"c1", "c2", "c3"}));

        QSignalSpy changed(choices.get(), &CategoryParentChoices::choicesChanged);
        // Editing c1 removes c1 itself and its child c3, which leaves c2.
        choices->setEditedId(QStringLiteral("c1"));
        QTRY_COMPARE(choiceIds(*choices), QStringList{"c2"});

        // A loop of parents from the server still ends.
        CategoriesCompanion loop;
        loop.parentId = QStringLiteral("c3");
        // c3 is already under c1, so this write closes a loop of two. It goes straight to the
        // table, past the repository.
        waitForTask(r.db.update(r.db.categories()).where(r.db.categories().id.equals("c1")).write(loop));
        changed.clear();
        // The ids are the same before and after the loop, so comparing them cannot show that the
        // change was handled. The signal shows that the choices were worked out again.
        QVERIFY(changed.wait(1000));
        QCOMPARE(choiceIds(*choices), QStringList{"c2"});

        choices->setEditedId(QString());
        // With no edited category the three would be offered again, but "oo" occurs in Food alone,
        // so c2 is again the single choice.
        categories.lists().searched()->setSearch(QStringLiteral("oo"));
        QTRY_COMPARE(choiceIds(*choices), QStringList{"c2"});
    }

    void stockListsAndSummaryFollowTheThreshold()
    {
        Registers r;
        StockModule &stock = r.test.scope().module<StockModule>();
        QCoreApplication::processEvents(); // the threshold's load: nothing stored, 10
        StockSummaryState &summary = stock.summary();
        QTRY_COMPARE(summary.status(), FutureState::Ready);
        QCOMPARE(summary.lowStockCount(), 4);
        StockListState &lists = stock.listState();
        QTRY_VERIFY(loaded(lists.lowStock()));
        QCOMPARE(lists.lowStock()->rowCount(), 4);

        QSignalSpy lowReplaced(&lists, &StockListState::lowStockChanged);
        stock.threshold().setThreshold(2);
        QCOMPARE(lowReplaced.size(), 1);
        QTRY_VERIFY(loaded(lists.lowStock()));
        // p2 holds exactly 2 and is still listed, so a quantity equal to the threshold counts as
        // low.
        QCOMPARE(column(lists.lowStock(), "name"), (QStringList{"s1", "s2", "p2"}));
        QTRY_COMPARE(summary.lowStockCount(), 3);

        // Not watched: an adjustment shows once the summary is invalidated.
        waitForTask(stock.repository().adjustStock({.productId = "p2", .increase = true, .amount = 5.0}));
        // The stored stock of p2 has gone from 2 to 7, but the summary still gives 2 * 50 + 10 * 3
        // = 130. After invalidate() it reads the data again and arrives at 7 * 50 + 10 * 3 = 380.
        QCOMPARE(summary.totalValue(), 2 * 50.0 + 10 * 3.0);
        summary.invalidate();
        QTRY_COMPARE(summary.totalValue(), 7 * 50.0 + 10 * 3.0);

        QSignalSpy stockReplaced(&lists, &StockListState::stockChanged);
        lists.stock();
        lists.setSort(StockSort::ValueDesc);
        lists.setSearch(QStringLiteral("p"));
        lists.setLowOnly(true); // the screen's choice alone
        // Three settings were changed but two signals came: the sort and the search each replace
        // the model, while the low-stock choice leaves it alone.
        QCOMPARE(stockReplaced.size(), 2);
        QTRY_VERIFY(loaded(lists.stock()));
        // "p" leaves out s1 and s2. By value p2, at 350, comes before p1, at 30.
        QCOMPARE(column(lists.stock(), "name"), (QStringList{"p2", "p1"}));
    }
};

LEDROVA_TEST_MAIN(TestRegisterProviders)

#include "tst_register_providers.moc"
