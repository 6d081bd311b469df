/*
 * Runs WatchedListModel over a select of active products ordered by name, writes to the table
 * through the database and checks what the model then shows. The first test follows an edit and a
 * departure through the model's signals, and the second holds a model given a few columns against
 * one over the whole select. The third, driven by data rows, tells a single row read again from a
 * whole list read again. Loading and following a write both need the event loop, so the checks
 * wait on a signal or poll before they read rows.
 */
#include "core/db/watched_list_model.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace fixtures;

// QTest::addColumn and QFETCH look a column's type up as a meta-type, which lets a whole change be
// one cell of the data table.
Q_DECLARE_METATYPE(ProductsCompanion)

namespace {

// Reads the ids through data() in row order, as a view would, so one comparison with the expected
// list checks both which rows are there and where they stand.
QStringList ids(const WatchedListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.count(); ++row)
        ids << model.data(model.index(row), Product::idRole).toString();
    return ids;
}

} // namespace

class TestWatchedListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheTableAndKeepsRowsInPlaceOnEdits()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &p = db.products();
        waitForTask(db.into(p).insert(product(QStringLiteral("p1"), QStringLiteral("Tea"))));
        waitForTask(db.into(p).insert(product(QStringLiteral("p2"), QStringLiteral("Coffee"))));

        // Ordering by name puts Coffee (p2) at row 0 and Tea (p1) at row 1, the reverse of the
        // inserts. The row numbers below rest on this.
        WatchedListModel model(db, db.select(p).where(p.active.equals(true)).orderBy({p.name.asc()}));
        // The tester listens to the model's signals and turns any inconsistent one into a test
        // failure. It is declared after the model so that it is destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy loaded(&model, &WatchedListModel::loadedChanged);
        // wait() needs an emission that comes after the spy is attached, so this also requires
        // that the load does not finish inside the constructor.
        QVERIFY(loaded.wait());
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.roleNames().value(Product::sellingPriceRole), QByteArray("sellingPrice"));
        QCOMPARE(model.roleNames().value(Product::idRole), QByteArray("id"));
        QCOMPARE(model.data(model.index(0), Product::nameRole), QVariant(QStringLiteral("Coffee")));
        // A product without a code gives an invalid QVariant, not an empty string.
        QCOMPARE(model.data(model.index(0), Product::codeRole), QVariant());
        QCOMPARE(model.indexOfId(QStringLiteral("p1")), 1);

        // A changed value: the same rows, one dataChanged, no reset.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Attached after the first load, so only resets caused by the edit are counted.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        waitForTask(db.update(p).where(p.id.equals("p1")).write({.quantity = 4.0}));
        QVERIFY(changed.wait());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.data(model.index(1), Product::quantityRole), QVariant(4.0));

        // A row leaving the list.
        QSignalSpy counted(&model, &WatchedListModel::countChanged);
        // Coffee no longer meets the filter, so its row goes and Tea moves up from row 1 to row 0.
        waitForTask(db.update(p).where(p.id.equals("p2")).write({.active = false}));
        QVERIFY(counted.wait());
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.indexOfId(QStringLiteral("p1")), 0);
        QCOMPARE(model.indexOfId(QStringLiteral("p2")), -1);
    }

    // A list given the columns it shows offers those and the id it follows rows by, under
    // the table's role numbers, each value as a list of every column holds it; an edit read
    // back alone still lands in place.
    void showsOnlyTheColumnsGiven()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &p = db.products();
        waitForTask(db.into(p).insert(product(QStringLiteral("p1"), QStringLiteral("Tea"))));
        waitForTask(db.into(p).insert(product(QStringLiteral("p2"), QStringLiteral("Coffee"))));
        const auto select = db.select(p).where(p.active.equals(true)).orderBy({p.name.asc()});
        WatchedListModel every(db, select);
        // The columns come in another order than the roles below and leave out id, which the model
        // must still offer.
        WatchedListModel shown(db, select, {p.quantity, p.name, p.code, p.active, p.createdAt, p.reorderLevel});
        QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(every.isLoaded() && shown.isLoaded());

        // Seven roles: the six columns given above and the id.
        QList<int> roles{Product::idRole,     Product::nameRole,      Product::codeRole,        Product::quantityRole,
                         Product::activeRole, Product::createdAtRole, Product::reorderLevelRole};
        // The keys of roleNames() come in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(roles.begin(), roles.end());
        QList<int> offered = shown.roleNames().keys();
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, roles);
        QCOMPARE(shown.roleNames().value(Product::quantityRole), QByteArray("quantity"));
        QCOMPARE(shown.count(), 2);
        for (int row = 0; row < shown.count(); ++row) {
            for (const int role : std::as_const(roles)) {
                const QVariant value = shown.data(shown.index(row), role);
                QCOMPARE(value, every.data(every.index(row), role));
                // Two QVariants of different number types can compare equal, so the type is
                // checked on its own.
                QCOMPARE(value.metaType(), every.data(every.index(row), role).metaType());
            }
            // A column left out of the list reads as an invalid value, never as that of a
            // neighbouring column.
            QCOMPARE(shown.data(shown.index(row), Product::sellingPriceRole), QVariant());
        }
        QCOMPARE(shown.indexOfId(QStringLiteral("p1")), 1);

        QSignalSpy reset(&shown, &QAbstractItemModel::modelReset);
        waitForTask(db.updateRow(p, QStringLiteral("p1"), {.quantity = 4.0}));
        QTRY_COMPARE(shown.data(shown.index(1), Product::quantityRole), QVariant(4.0));
        QCOMPARE(reset.size(), 0);
    }

    void aRowWrittenAloneIsReadAgainAlone_data()
    {
        // Each row gives the product written, the change, the ids expected in order afterwards,
        // and whether the whole list had to be read.
        QTest::addColumn<QString>("id");
        QTest::addColumn<ProductsCompanion>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("wholeListRead");
        // The list: active products by name, Bread, Cheese, Milk, Tea (d0 is not active).
        const QStringList same{"b1", "c1", "m1", "t1"};
        QTest::newRow("a value: in place") << "c1" << ProductsCompanion{.quantity = 4.0} << same << false;
        // Tea has no row after it, so its place can only be judged by the row before.
        QTest::newRow("the last row") << "t1" << ProductsCompanion{.quantity = 4.0} << same << false;
        // Cream still sorts between Bread and Milk, so the order holds although the sorting column
        // changed.
        QTest::newRow("renamed, same place")
            << "c1" << ProductsCompanion{.name = QStringLiteral("Cream")} << same << false;
        // Water sorts after Tea, so b1 goes from row 0 to row 3.
        QTest::newRow("moved") << "b1" << ProductsCompanion{.name = QStringLiteral("Water")}
                               << QStringList{"c1", "m1", "t1", "b1"} << true;
        QTest::newRow("left") << "m1" << ProductsCompanion{.active = false} << QStringList{"b1", "c1", "t1"} << true;
        // Dates falls between Cheese and Milk once it is active, so d0 appears at row 2.
        QTest::newRow("joined") << "d0" << ProductsCompanion{.active = true}
                                << QStringList{"b1", "c1", "d0", "m1", "t1"} << true;
        QTest::newRow("not in the list") << "d0" << ProductsCompanion{.quantity = 4.0} << same << false;
    }

    // A write reporting its one row re-reads that row with its neighbours: in place while it
    // keeps its place, the whole list when a row joins, leaves or moves. A change no watcher
    // was told of (Milk's code) shows only when the whole list is read again.
    void aRowWrittenAloneIsReadAgainAlone()
    {
        QFETCH(QString, id);
        QFETCH(ProductsCompanion, change);
        QFETCH(QStringList, rows);
        QFETCH(bool, wholeListRead);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const auto &p = db.products();
        waitForTask(db.transaction([&p](db::Connection &c) {
            // Inserted out of name order, so the expected order can only come from the select.
            const QList<std::pair<QString, QString>> named{
                {"t1", "Tea"}, {"b1", "Bread"}, {"m1", "Milk"}, {"c1", "Cheese"}};
            for (const auto &[rowId, name] : named)
                c.into(p).insert(product(rowId, name));
            ProductsCompanion inactive = product(QStringLiteral("d0"), QStringLiteral("Dates"));
            inactive.active = false;
            c.into(p).insert(inactive);
        }));
        WatchedListModel model(db, db.select(p).where(p.active.equals(true)).orderBy({p.name.asc()}));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(model.isLoaded());
        // Serves as a marker: the model shows Milk's code only if it took Milk's row afresh. That
        // must hold even when Cheese or Tea is written, though Milk stands next to both.
        waitForTask(db.customUpdate(QStringLiteral("UPDATE products SET code = 'unseen' WHERE id = 'm1'"), {}, {}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        QCOMPARE(waitForTask(db.updateRow(p, id, change)), 1);
        // Reruns of one watch follow each other: once Tea shows this later one, the first
        // write has been followed.
        waitForTask(db.updateRow(p, QStringLiteral("t1"), {.purchasePrice = 7.0}));
        // The row is looked up on each poll because Tea can move: it starts at row 3, and ends at
        // row 2 once Milk has left or at row 4 once Dates has joined.
        QTRY_COMPARE(model.data(model.index(model.indexOfId(QStringLiteral("t1"))), Product::purchasePriceRole),
                     QVariant(7.0));

        QCOMPARE(ids(model), rows);
        // Only whether a reset came counts, not how many.
        QCOMPARE(!reset.isEmpty(), wholeListRead);
        // Milk has no row in the case where it leaves; indexOfId then gives -1 and the check is
        // skipped.
        if (const int milk = model.indexOfId(QStringLiteral("m1")); milk >= 0)
            QCOMPARE(model.data(model.index(milk), Product::codeRole).isValid(), wholeListRead);
        // Skipped for changes that write no quantity, and for d0 while it is inactive, which has a
        // new quantity but no row to show it.
        if (const int row = model.indexOfId(id); row >= 0 && change.quantity.isPresent())
            QCOMPARE(model.data(model.index(row), Product::quantityRole), QVariant(4.0));
    }
};

LEDROVA_DB_TEST(TestWatchedListModel)
#include "tst_watched_list_model.moc"
