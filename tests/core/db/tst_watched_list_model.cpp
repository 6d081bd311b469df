#include "core/db/watched_list_model.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace fixtures;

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

        WatchedListModel model(db, db.select(p).where(p.active.equals(true)).orderBy({p.name.asc()}));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy loaded(&model, &WatchedListModel::loadedChanged);
        QVERIFY(loaded.wait());
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.roleNames().value(Product::sellingPriceRole), QByteArray("sellingPrice"));
        QCOMPARE(model.roleNames().value(Product::idRole), QByteArray("id"));
        QCOMPARE(model.data(model.index(0), Product::nameRole), QVariant(QStringLiteral("Coffee")));
        QCOMPARE(model.data(model.index(0), Product::codeRole), QVariant());
        QCOMPARE(model.indexOfId(QStringLiteral("p1")), 1);

        // A changed value: the same rows, one dataChanged, no reset.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        waitForTask(db.update(p).where(p.id.equals("p1")).write({.quantity = 4.0}));
        QVERIFY(changed.wait());
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.data(model.index(1), Product::quantityRole), QVariant(4.0));

        // A row leaving the list.
        QSignalSpy counted(&model, &WatchedListModel::countChanged);
        waitForTask(db.update(p).where(p.id.equals("p2")).write({.active = false}));
        QVERIFY(counted.wait());
        QCOMPARE(model.count(), 1);
        QCOMPARE(model.indexOfId(QStringLiteral("p1")), 0);
        QCOMPARE(model.indexOfId(QStringLiteral("p2")), -1);
    }
};

LEDROVA_DB_TEST(TestWatchedListModel)
#include "tst_watched_list_model.moc"
