#include "core/db/paged_list_model.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QAbstractItemModelTester>
#include <QSemaphore>
#include <QSignalSpy>

using namespace fixtures;

namespace {

using Write = std::function<void(AppDatabase &)>;
using Job = std::function<void(db::Connection &)>;

using Ordering = QList<db::OrderingTerm>;

Ordering byName()
{
    return {ProductsTable::instance().name.asc(), ProductsTable::instance().rowid().asc()};
}

// Active products in pages of three, by name unless told otherwise.
class ProductNames final : public PagedTableModel<ProductsTable>
{
public:
    explicit ProductNames(AppDatabase &db, const Ordering &order = byName()) : PagedTableModel(db, 3, nullptr)
    {
        const ProductsTable &p = db.products();
        setQuery(db.select(p).where(p.active.equals(true)).orderBy(order));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rowAt(index.row()).name) : QVariant();
    }

    QStringList names() const
    {
        QStringList names;
        for (const Product &row : rows())
            names << row.name;
        return names;
    }

protected:
    QString failureText(const std::exception &error) const override { return QString::fromUtf8(error.what()); }
};

QStringList storedNames(AppDatabase &db, const Ordering &order = byName())
{
    const ProductsTable &p = db.products();
    QStringList names;
    for (const Product &row : waitForTask(db.select(p).where(p.active.equals(true)).orderBy(order).get()))
        names << row.name;
    return names;
}

// B, D, F, H, J active; C not.
void storeShop(AppDatabase &db)
{
    waitForTask(db.transaction([&db](db::Connection &c) {
        for (const char *name : {"B", "D", "F", "H", "J"})
            c.into(db.products()).insert(product(QString::fromLatin1(name).toLower(), QString::fromLatin1(name)));
        ProductsCompanion hidden = product(QStringLiteral("c"), QStringLiteral("C"));
        hidden.active = false;
        c.into(db.products()).insert(hidden);
    }));
}

Write rowWrite(const char *id, ProductsCompanion change)
{
    return [id = QString::fromLatin1(id), change](AppDatabase &db) {
        waitForTask(db.updateRow(db.products(), id, change));
    };
}

void loadEverything(ProductNames &model)
{
    while (model.hasMore()) {
        model.loadMore();
        QTRY_VERIFY(!model.loadingMore());
    }
}

// The run of the stored list that starts at the model's first row, as long as the model.
QStringList runFromFirstRow(const ProductNames &model, AppDatabase &db)
{
    const QStringList stored = storedNames(db);
    return model.count() == 0 ? QStringList() : stored.mid(stored.indexOf(model.names().constFirst()), model.count());
}

// N00 to N39, ids p00 to p39.
void storeForty(AppDatabase &db)
{
    waitForTask(db.transaction([&db](db::Connection &c) {
        for (int i = 0; i < 40; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            c.into(db.products()).insert(product(QStringLiteral("p") + number, QStringLiteral("N") + number));
        }
    }));
}

// A test's database holding what `store` writes, and the list over it, read to its first page
// and checked as a model throughout.
struct Listed
{
    explicit Listed(const std::function<void(AppDatabase &)> &store) : stored((store(db), true))
    {
        QTRY_VERIFY(!model.loading());
    }

    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    // Before the list reads its first page.
    const bool stored;
    ProductNames model{db};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

Q_DECLARE_METATYPE(Job)
Q_DECLARE_METATYPE(Ordering)

class TestPagedListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsWritesInItsWindow_data()
    {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QStringList>("window");
        QTest::addColumn<bool>("inPlace");
        // The window holds the first page: B, D, F; H and J wait for their page.
        QTest::newRow("a value: in place") << rowWrite("d", {.quantity = 4.0}) << QStringList{"B", "D", "F"} << true;
        QTest::newRow("renamed, same place")
            << rowWrite("d", {.name = QStringLiteral("E")}) << QStringList{"B", "E", "F"} << true;
        QTest::newRow("moved inside the window")
            << rowWrite("b", {.name = QStringLiteral("E")}) << QStringList{"D", "E", "F"} << false;
        QTest::newRow("moved past the window: its page brings it")
            << rowWrite("b", {.name = QStringLiteral("Z")}) << QStringList{"D", "F"} << false;
        QTest::newRow("moved in from past the window")
            << rowWrite("j", {.name = QStringLiteral("A")}) << QStringList{"A", "B", "D", "F"} << false;
        QTest::newRow("joined the list") << rowWrite("c", {.active = true}) << QStringList{"B", "C", "D", "F"} << false;
        QTest::newRow("left the list") << rowWrite("d", {.active = false}) << QStringList{"B", "F"} << false;
        QTest::newRow("a pulled page: the window is read again") << Write([](AppDatabase &db) {
            waitForTask(db.transaction([&db](db::Connection &c) {
                c.into(db.products()).insert(product(QStringLiteral("a"), QStringLiteral("A")));
                c.into(db.products()).insert(product(QStringLiteral("e"), QStringLiteral("E")));
                c.update(db.products()).where(db.products().id.equals("f")).write({.active = false});
            }));
        }) << QStringList{"A", "B", "D"} << false;
        QTest::newRow("a run of deletions") << Write([](AppDatabase &db) {
            waitForTask(db.update(db.products())
                            .where(db.products().id.isIn({QStringLiteral("b"), QStringLiteral("d")}))
                            .write({.active = false}));
        }) << QStringList{"F", "H", "J"} << false;
    }

    // Each write changes the loaded window as a fresh read of it would show it, without a
    // reset; a write of one row's values in place is one dataChanged. Paging on afterwards
    // lists every row once, in order.
    void followsWritesInItsWindow()
    {
        QFETCH(Write, write);
        QFETCH(QStringList, window);
        QFETCH(bool, inPlace);
        Listed listed(storeShop);
        AppDatabase &db = listed.db;
        ProductNames &model = listed.model;
        QCOMPARE(model.names(), (QStringList{"B", "D", "F"}));
        QVERIFY(model.hasMore());

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        write(db);
        QTRY_COMPARE(model.names(), window);
        QCOMPARE(resets.size(), 0);
        if (inPlace) {
            QTRY_COMPARE(changed.size(), 1);
            QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
            QCOMPARE(inserted.size() + removed.size(), 0);
        }
        QCOMPARE(model.names(), storedNames(db).mid(0, model.count()));

        loadEverything(model);
        QCOMPARE(model.names(), storedNames(db));
    }

    void keepsAWindowOfPagesScrolledEitherWay_data()
    {
        QTest::addColumn<Write>("write");
        QTest::newRow("no write") << Write([](AppDatabase &) {});
        QTest::newRow("a row from above moves into the window") << rowWrite("p02", {.name = QStringLiteral("N30a")});
        QTest::newRow("a row of the window moves above it") << rowWrite("p30", {.name = QStringLiteral("N02a")});
        QTest::newRow("a row above changes in place") << rowWrite("p02", {.quantity = 4.0});
        QTest::newRow("a row of the window leaves the list") << rowWrite("p35", {.active = false});
        QTest::newRow("a pulled page above and in the window") << Write([](AppDatabase &db) {
            waitForTask(db.transaction([&db](db::Connection &c) {
                c.into(db.products()).insert(product(QStringLiteral("a"), QStringLiteral("N05a")));
                c.into(db.products()).insert(product(QStringLiteral("b"), QStringLiteral("N33a")));
                c.update(db.products()).where(db.products().id.equals("p03")).write({.active = false});
            }));
        });
    }

    // Scrolled to its end, the list holds at most keptPages pages, a run of the stored list;
    // after a write there, scrolled back to its start page by page (each dropped page read
    // again), it holds the list's first rows, and scrolled on again its last: every row once,
    // in order, at every step.
    void keepsAWindowOfPagesScrolledEitherWay()
    {
        QFETCH(Write, write);
        Listed listed(storeForty);
        AppDatabase &db = listed.db;
        ProductNames &model = listed.model;
        const int kept = PagedListModel::keptPages * 3;
        while (model.hasMore()) {
            model.loadMore();
            QTRY_VERIFY(!model.loadingMore());
            QVERIFY(model.count() <= kept);
            QCOMPARE(model.names(), runFromFirstRow(model, db));
        }
        QVERIFY(model.hasEarlier());
        QCOMPARE(model.names(), storedNames(db).mid(40 - model.count()));

        write(db);
        QTRY_COMPARE(model.names(), runFromFirstRow(model, db));
        while (model.hasEarlier()) {
            QSignalSpy read(&model, &PagedListModel::stateChanged);
            model.loadEarlier();
            QTRY_VERIFY(!read.isEmpty());
            QVERIFY(model.count() <= kept);
            QCOMPARE(model.names(), runFromFirstRow(model, db));
        }
        QCOMPARE(model.names(), storedNames(db).mid(0, model.count()));
        QVERIFY(model.hasMore());

        loadEverything(model);
        const QStringList stored = storedNames(db);
        QCOMPARE(model.names(), stored.mid(stored.size() - model.count()));
    }

    void pagesContinueFromTheirLastRow_data()
    {
        const ProductsTable &p = ProductsTable::instance();
        QTest::addColumn<Ordering>("order");
        QTest::newRow("by name, runs of equal names across pages") << byName();
        QTest::newRow("by price, highest first") << Ordering{p.sellingPrice.desc(), p.rowid().desc()};
        QTest::newRow("by price, no index walked") << Ordering{p.sellingPrice.unindexed().asc(), p.rowid().asc()};
        QTest::newRow("by code, no code first") << Ordering{p.code.asc(), p.rowid().asc()};
        QTest::newRow("by code descending, no code last") << Ordering{p.code.desc(), p.rowid().desc()};
        QTest::newRow("by code, then name descending") << Ordering{p.code.asc(), p.name.desc(), p.rowid().asc()};
    }

    // Each page goes on from the values of the last row shown, not from an offset: runs of
    // equal values and NULLs across page boundaries, in either direction, list every row
    // once, in the order of one read of them all.
    void pagesContinueFromTheirLastRow()
    {
        QFETCH(Ordering, order);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.transaction([&db](db::Connection &c) {
            for (int i = 0; i < 14; ++i) {
                ProductsCompanion row =
                    product(QStringLiteral("p%1").arg(i), QStringLiteral("N%1").arg(i % 3), double(i % 4));
                if (i % 5 != 0)
                    row.code = QStringLiteral("C%1").arg(i % 2);
                c.into(db.products()).insert(row);
            }
        }));
        ProductNames model(db, order);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(!model.loading());
        QCOMPARE(model.count(), 3);
        loadEverything(model);
        QStringList ids;
        for (const Product &row : model.rows())
            ids << row.id;
        QStringList stored;
        for (const Product &row : waitForTask(db.select(db.products()).orderBy(order).get()))
            stored << row.id;
        QCOMPARE(ids, stored);
    }

    // The first page shows the loading state only once it has taken longer than a glance,
    // and until it comes; the list says it is loaded from then on, until it starts again.
    void showsLoadingOnlyPastAGlance()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        storeShop(db);
        QSemaphore held;
        db.post([&held](db::Connection &) { held.acquire(); }, nullptr, {});
        ProductNames model(db);
        QVERIFY(model.loading());
        QVERIFY(!model.loaded());
        QVERIFY(!model.loadingShown());
        QTRY_VERIFY(model.loadingShown());
        held.release();
        QTRY_VERIFY(!model.loading());
        QVERIFY(model.loaded());
        QVERIFY(!model.loadingShown());
        QCOMPARE(model.names(), (QStringList{"B", "D", "F"}));
        model.reload();
        QVERIFY(!model.loaded());
        QTRY_VERIFY(model.loaded());
    }

    void aWriteBesideAPageLeavesNoRowOutOrTwice_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<bool>("writeFirst");
        const Job joins = [](db::Connection &c) { c.updateRowById(ProductsTable::instance(), "c", {.active = true}); };
        const Job leaves = [](db::Connection &c) {
            c.updateRowById(ProductsTable::instance(), "b", {.active = false});
        };
        const Job twoLeave = [](db::Connection &c) {
            for (const char *id : {"b", "d"})
                c.updateRowById(ProductsTable::instance(), QString::fromLatin1(id), {.active = false});
        };
        const Job table = [](db::Connection &c) {
            c.into(ProductsTable::instance()).insert(product(QStringLiteral("a"), QStringLiteral("A")));
        };
        for (const bool writeFirst : {true, false}) {
            const char *order = writeFirst ? "before the page" : "after the page";
            QTest::addRow("a row joins above, %s", order) << joins << writeFirst;
            QTest::addRow("a row leaves above, %s", order) << leaves << writeFirst;
            QTest::addRow("two rows leave above, %s", order) << twoLeave << writeFirst;
            QTest::addRow("a table write above, %s", order) << table << writeFirst;
        }
    }

    // A write whose job runs just before a page's (its notice comes once the page was asked
    // for) moves rows across the page's offset: the page comes in, the window is read again.
    // Either way every row shows once, in order.
    void aWriteBesideAPageLeavesNoRowOutOrTwice()
    {
        QFETCH(Job, job);
        QFETCH(bool, writeFirst);
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        storeShop(db);
        ProductNames model(db);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(!model.loading());
        if (writeFirst)
            db.post(job, nullptr, {});
        model.loadMore();
        if (!writeFirst)
            db.post(job, nullptr, {});
        QTRY_VERIFY(!model.loadingMore());
        QTRY_COMPARE(model.names(), storedNames(db).mid(0, model.count()));
        loadEverything(model);
        QCOMPARE(model.names(), storedNames(db));
    }
};

LEDROVA_DB_TEST(TestPagedListModel)
#include "tst_paged_list_model.moc"
