/*
 * Checks how the application database creates its file, runs jobs, commits or undoes transactions
 * and batches, and reruns watched queries. Most tests take a database from a fresh TestScope,
 * issue jobs from the test thread and wait for each task, which turns the event loop meanwhile.
 * Inside a job the same operations are called on the Connection and take effect at once, with
 * errors thrown in place. Results are then checked through the database itself, through a second
 * connection to the file, or by counting a watch's signals. Where timing matters, a job that
 * blocks on a promise holds the queue until the test has set the scene.
 */
#include "app/feature_manifests.h"
#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "core/utils/make_task.h"
#include "db_fixtures.h"
#include "db_test_registry.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <future>
#include <thread>

using namespace fixtures;

namespace {
// Carries a field of its own besides the message, so a test can tell that the very exception
// thrown in a job reaches the caller, not just its text or its base class.
struct SaleRefused : std::runtime_error
{
    SaleRefused() : std::runtime_error("stock too low") { }
    int code = 7;
};

// The rows of `table` stored in the file, as another connection reads them.
int committedRows(const QString &file, const char *table)
{
    sqlite3 *handle = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    // Closing sits outside the if because sqlite3_open_v2 usually hands out a handle even when it
    // fails. The statement is finalized first, since sqlite3_close refuses a connection that still
    // has one.
    sqlite3_close(handle);
    return rows;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and each one builds its own database, so no
// rows carry over from one to the next.
class TestAppDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Getting the database and its table objects touches no disk: the file is still absent after
    // them and appears with the first query. The first checks also pin that repeated calls give
    // the same objects.
    void firstQueryCreatesTheFileAtTheCurrentSchema()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        QCOMPARE(&db, &test.scope().appDatabase());
        QCOMPARE(&db.products(), &db.products());
        QCOMPARE(db.products().tableName(), QStringLiteral("products"));
        const QString file = databaseFile(test.documentsDir());
        QVERIFY(!QFileInfo::exists(file));

        QVERIFY(waitForTask(db.select(db.products()).get()).isEmpty());
        QVERIFY(QFileInfo::exists(file));
        const auto version = waitForTask(db.customSelect(QStringLiteral("PRAGMA user_version")));
        QCOMPARE(version.first().read<qint64>(QStringLiteral("user_version")),
                 qint64(AppDatabase::schemaVersion(featureManifests())));
        QStringList expected;
        for (const db::TableBase *table : AppDatabase::allSchemaEntities(featureManifests()))
            expected << table->tableName();
        // Comparing lists is sensitive to order, so the tables read back must come in the order in
        // which allSchemaEntities lists them.
        QCOMPARE(tablesInFile(file), expected);
    }

    // The file is given the current version but none of the tables. If creation ran anyway,
    // products would exist and the select would succeed; the missing table and the lone marker
    // show that the version alone decides.
    void aFileAtTheCurrentVersionRunsNoCreation()
    {
        TestScope test;
        const QString file = databaseFile(test.documentsDir());
        runOnFile(file,
                  QStringLiteral("CREATE TABLE marker (x INTEGER); PRAGMA user_version = %1;")
                      .arg(AppDatabase::schemaVersion(featureManifests()))
                      .toUtf8());
        AppDatabase &db = test.scope().appDatabase();
        const QString error = failureOf<db::SqliteException>(db.select(db.products()).get());
        QVERIFY2(error.contains(QLatin1String("no such table")), qPrintable(error));
        QCOMPARE(tablesInFile(file), QStringList{QStringLiteral("marker")});
    }

    void aFailedCreationIsRememberedAndChangesNothing()
    {
        TestScope test;
        const QString file = databaseFile(test.documentsDir());
        // An index already holds the name of a table to be created.
        runOnFile(file, "CREATE TABLE other (x INTEGER); CREATE INDEX categories ON other (x);");
        // SQLite keeps tables and indexes in one namespace, so creating the categories table fails
        // on the index of that name.
        AppDatabase &db = test.scope().appDatabase();
        const QString first = failureOf<db::SqliteException>(db.select(db.products()).get());
        QVERIFY2(first.contains(QLatin1String("categories")), qPrintable(first));
        // SELECT 1 needs no table and could succeed by itself. Getting the first message again
        // shows that the failed opening is kept and handed to later statements. The file then
        // still holds only its old table, so tables created before the clash were undone.
        QCOMPARE(failureOf<db::SqliteException>(db.customSelect(QStringLiteral("SELECT 1"))), first);
        QCOMPARE(tablesInFile(file), QStringList{QStringLiteral("other")});
    }

    // An empty folder path leaves nowhere to put the file. Statements then fail with the SQLite
    // error, and only after close() does the error change to DatabaseClosedException.
    void noDocumentsFolderFailsEveryStatement()
    {
        AppDatabase db(openConnection(QString()), featureManifests());
        QVERIFY(!failureOf<db::SqliteException>(db.customSelect(QStringLiteral("SELECT 1"))).isEmpty());
        QVERIFY(!failureOf<db::SqliteException>(db.select(db.products()).get()).isEmpty());

        // A database whose opening failed still closes.
        waitForTask(db.close());
        QVERIFY(db.isClosed());
        QVERIFY(!failureOf<db::DatabaseClosedException>(db.customSelect(QStringLiteral("SELECT 1"))).isEmpty());
    }

    void closingLetsIssuedJobsFinishAndFailsLaterOnes()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Issued but not awaited: the insert is queued before close() and has to succeed although
        // its result is collected afterwards.
        auto insert = db.into(db.products()).insert(product(QStringLiteral("p1")));
        waitForTask(db.close());
        waitForTask(insert);
        QVERIFY(db.isClosed());
        QVERIFY(!failureOf<db::DatabaseClosedException>(db.select(db.products()).get()).isEmpty());
        // That insert was the first job on this file, so a full set of tables shows that creation
        // finished as well before the database closed.
        QCOMPARE(tablesInFile(databaseFile(test.documentsDir())).size(),
                 AppDatabase::allSchemaEntities(featureManifests()).size());
    }

    void aFailedTransactionLeavesNothingAndHandsOnItsError()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        try {
            // Two tables are written before the throw, so the empty selects below show that the
            // whole transaction was undone, not just the last write.
            waitForTask(db.transaction([&db](db::Connection &connection) {
                connection.into(db.products()).insert(product(QStringLiteral("p1")));
                connection.into(db.categories()).insert(category(QStringLiteral("c1")));
                throw SaleRefused();
            }));
            QFAIL("the transaction should have failed");
        } catch (const SaleRefused &error) {
            // Catching the concrete type and finding its 7 shows that the exception was not
            // replaced or cut down on its way between threads.
            QCOMPARE(error.code, 7);
        }
        QVERIFY(waitForTask(db.select(db.products()).get()).isEmpty());
        QVERIFY(waitForTask(db.select(db.categories()).get()).isEmpty());
    }

    void aTransactionJoinsAnOpenOneAndSurvivesACaughtStatementError()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        int caughtCode = 0;
        bool innerInTransaction = false;
        const int inserted = waitForTask(db.transaction([&](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p1")));
            try {
                // The same key again breaks the primary key. SQLite undoes just this statement, so
                // the first p1 stays and the transaction can go on once the error is caught.
                connection.into(db.products()).insert(product(QStringLiteral("p1")));
            } catch (const db::SqliteException &error) {
                caughtCode = error.code();
            }
            connection.transaction([&](db::Connection &inner) {
                innerInTransaction = inner.inTransaction();
                inner.into(db.products()).insert(product(QStringLiteral("p2")));
            });
            // Read inside the transaction, before the commit: p1 from the outer body and p2 from
            // the nested one give 2. The value the body returns becomes the task's result.
            return int(connection.select(db.products()).get().size());
        }));
        QCOMPARE(caughtCode, SQLITE_CONSTRAINT);
        QVERIFY(innerInTransaction);
        QCOMPARE(inserted, 2);
        QCOMPARE(idsOf(waitForTask(db.select(db.products()).orderBy({db.products().id.asc()}).get())),
                 (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    }

    void aNestedTransactionThatThrowsUndoesOnlyItsOwnWrites()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        auto categories = db.select(db.categories()).watch();
        QSignalSpy categoryUpdates(categories.get(), &db::QueryWatch::updated);
        // The first result is awaited before anything is written, so the count starts at 1 and a
        // further signal could only come from a rerun.
        QVERIFY(categoryUpdates.wait());
        int hooks = 0;
        waitForTask(db.transaction([&](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p1")));
            try {
                connection.transaction([&](db::Connection &inner) {
                    inner.into(db.products()).insert(product(QStringLiteral("p2")));
                    inner.into(db.categories()).insert(category(QStringLiteral("c1")));
                    // The two hooks add different amounts, so the total tells which ran: 10 means
                    // the outer one alone, 11 would mean both.
                    inner.afterCommit([&] { ++hooks; });
                    // The throw leaves the nested body and is caught by the outer one, so p2 and
                    // c1 are undone while p1 stays and p3 can still be written.
                    throw SaleRefused();
                });
            } catch (const SaleRefused &) {
            }
            connection.into(db.products()).insert(product(QStringLiteral("p3")));
            connection.afterCommit([&] { hooks += 10; });
        }));
        QCOMPARE(idsOf(waitForTask(db.select(db.products()).orderBy({db.products().id.asc()}).get())),
                 (QStringList{QStringLiteral("p1"), QStringLiteral("p3")}));
        QVERIFY(waitForTask(db.select(db.categories()).get()).isEmpty());
        // The nested body's hook and its written table went with its writes.
        QCOMPARE(hooks, 10);
        settle(db);
        settle(db);
        // Still the initial result only. The sole write to categories was undone, so the outer
        // commit must not report that table as changed.
        QCOMPARE(categoryUpdates.size(), 1);
    }

    // ON CONFLICT ROLLBACK (like a full disk or an I/O error) makes SQLite end the
    // transaction itself; a body that catches the error and goes on must not write in
    // autocommit while its caller is told the transaction failed.
    void onceSqliteEndsTheTransactionTheJobWritesNothingMore()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Stored by a job of its own, so it outlasts the rollback below and supplies the key that
        // the conflicting insert collides with.
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p0"))));
        auto watch = db.select(db.products()).watch();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        QVERIFY(updates.wait());
        QStringList laterFailures;
        const auto outcome = runTask(db.transaction([&](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p1")));
            try {
                // The key p0 is taken, and OR ROLLBACK makes SQLite drop the whole transaction, p1
                // included, instead of just this statement. The body swallows the error to play a
                // caller that carries on regardless.
                connection.customUpdate(
                    QStringLiteral("INSERT OR ROLLBACK INTO products (id, name, selling_price) VALUES ('p0', 'x', 1)"),
                    {}, {QStringLiteral("products")});
            } catch (const db::SqliteException &) {
            }
            // Collects each failure and lets the body return normally. The transaction must
            // therefore report failure on its own account, not because an exception left the body.
            const auto attempt = [&](const std::function<void()> &write) {
                try {
                    write();
                } catch (const db::SqliteException &error) {
                    laterFailures << error.sqliteMessage();
                }
            };
            attempt([&] { connection.into(db.products()).insert(product(QStringLiteral("p2"))); });
            // Were this run in autocommit it would empty the table for good, p0 included. The
            // check for p0 further down would notice.
            attempt([&] { connection.customStatement(QStringLiteral("DELETE FROM products")); });
            // A nested transaction is refused too, even though its body only reads. Together with
            // the insert and the delete that makes the three failures expected below.
            attempt([&] { connection.transaction([&](db::Connection &inner) { inner.select(db.products()).get(); }); });
        }));
        QCOMPARE(laterFailures.size(), 3);
        QVERIFY(!outcome.succeeded());
        QVERIFY(outcome.errorAs<db::SqliteException>().has_value());
        QCOMPARE(idsOf(waitForTask(db.select(db.products()).get())), QStringList{QStringLiteral("p0")});
        settle(db);
        QCOMPARE(updates.size(), 1);
        // The next job is a transaction of its own again.
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p5"))));
        // The two rows are p0 and the new p5; p1 and p2 never got into the file.
        QCOMPARE(waitForTask(db.select(db.products()).get()).size(), 2);
    }

    // A first sync's pages, each a job of the batch: they commit together once the batch
    // holds its rows, never before; the jobs between them read what the batch holds, and the
    // watchers hear of it at the commit. A page that throws undoes the batch it was in, and
    // the batch's next page and end say so; what the batch committed before stays.
    void batchedPagesCommitTogether()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const QString file = databaseFile(test.documentsDir());
        auto watch = db.select(db.categories()).watch();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        QVERIFY(updates.wait());
        // Each page writes two rows, and 5 is the size at which the batch commits. Two pages make
        // 4 rows and stay open; the third makes 6 and goes over.
        const auto page = [&db](int first) {
            return db.inBatch(5, [&db, first](db::Connection &connection) {
                for (int i = first; i < first + 2; ++i)
                    connection.into(db.categories()).insert(category(QStringLiteral("c%1").arg(i)));
            });
        };
        waitForTask(page(1));
        waitForTask(page(3));
        // The second connection sees none of the four rows, while a select through the database,
        // run between pages, sees them all.
        QCOMPARE(committedRows(file, "categories"), 0);
        QCOMPARE(waitForTask(db.select(db.categories()).get()).size(), 4);
        settle(db);
        QCOMPARE(updates.size(), 1);
        waitForTask(page(5)); // six rows: the batch commits
        QCOMPARE(committedRows(file, "categories"), 6);
        settle(db);
        QTRY_COMPARE(updates.size(), 2); // the rerun of the watchers after the commit
        waitForTask(page(7));
        // The commit started a new count: c7 and c8 are held back again, so the file stays at 6
        // until endBatch() stores them and makes 8.
        QCOMPARE(committedRows(file, "categories"), 6);
        waitForTask(db.endBatch());
        QCOMPARE(committedRows(file, "categories"), 8);
        waitForTask(db.endBatch()); // nothing open: nothing to do

        // Leaves c9 and c10 uncommitted, so that the failing page after it has earlier work of the
        // same batch to take down.
        waitForTask(page(9));
        const auto failed = runTask(db.inBatch(5, [&db](db::Connection &connection) {
            connection.into(db.categories()).insert(category(QStringLiteral("c20")));
            throw SaleRefused();
        }));
        QVERIFY(failed.errorAs<SaleRefused>().has_value());
        // The throw undid c9, c10 and c20. Callers whose pages had already succeeded learn of the
        // loss here: the next page fails without running on, and endBatch() fails as well. The
        // eight rows committed earlier are untouched.
        QVERIFY(runTask(page(11)).errorAs<db::SqliteException>().has_value());
        QVERIFY(runTask(db.endBatch()).errorAs<db::SqliteException>().has_value());
        QCOMPARE(waitForTask(db.select(db.categories()).get()).size(), 8);
        QCOMPARE(committedRows(file, "categories"), 8);
    }

    // A write beside an open batch is stored, with the batch's pages, before its caller
    // resumes, as without a batch; a move of a page's stock is never taken by a change the
    // write queues (it is no effect of the device's).
    void aWriteBesideABatchCommitsIt()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const QString file = databaseFile(test.documentsDir());
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"))));
        // A size of 100 is far above what this page writes, so reaching the size cannot be what
        // commits the batch in this test.
        waitForTask(db.inBatch(100, [&db](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p2")));
            connection.customUpdate(QStringLiteral("UPDATE products SET quantity = 40 WHERE id = 'p1'"), {},
                                    {QStringLiteral("products")});
        }));
        // Only p1, inserted before the batch, is in the file. The count is taken again after the
        // select to show that a read does not force the commit.
        QCOMPARE(committedRows(file, "products"), 1);
        waitForTask(db.customSelect(QStringLiteral("SELECT COUNT(*) AS n FROM products"))); // a read leaves it open
        QCOMPARE(committedRows(file, "products"), 1);
        // An ordinary transaction that writes. Once its task is done, p2 from the batch must be in
        // the file along with c1, without endBatch() having been called.
        waitForTask(db.transaction([&db](db::Connection &connection) {
            connection.into(db.categories()).insert(category(QStringLiteral("c1")));
            connection.customUpdate(QStringLiteral("INSERT INTO sync_queue (entity_type, entity_id, operation, "
                                                   "payload, endpoint, method) VALUES ('category', 'c1', 'create', "
                                                   "'{}', '/category', 'POST')"),
                                    {}, {QStringLiteral("sync_queue")});
        }));
        QCOMPARE(committedRows(file, "products"), 2);
        QCOMPARE(committedRows(file, "categories"), 1);
        // The page's change of p1 to 40 was pending when the sync_queue row was added, and no
        // sync_effects row may tie the two together.
        QCOMPARE(committedRows(file, "sync_effects"), 0);
        waitForTask(db.endBatch());
    }

    // A batch SQLite ended on its own (as a full disk would) lost its pages: the next page
    // and the end of the batch say so, so its pull never counts them stored; jobs outside it
    // go on, and the next batch is a batch again.
    void aBatchSqliteEndedFailsItsPagesAndNothingElse()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p0"))));
        waitForTask(db.inBatch(100, [&db](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p1")));
        }));
        // The conflict on p0 rolls back the whole open transaction, so p1 from the previous page
        // is lost too. The body catches the error, yet the page must still be reported as failed.
        const auto ended = runTask(db.inBatch(100, [](db::Connection &connection) {
            try {
                connection.customUpdate(
                    QStringLiteral("INSERT OR ROLLBACK INTO products (id, name, selling_price) VALUES ('p0', 'x', 1)"),
                    {}, {QStringLiteral("products")});
            } catch (const db::SqliteException &) {
            }
        }));
        QVERIFY(ended.errorAs<db::SqliteException>().has_value());
        // This write is not part of the batch and must succeed, although the batch's loss has not
        // yet been reported to its owner through a page or endBatch().
        waitForTask(db.into(db.categories()).insert(category(QStringLiteral("c1"))));
        // An empty page fails as well, so the error comes from the state of the batch and not from
        // a statement. The write in between did not clear that state.
        QVERIFY(runTask(db.inBatch(100, [](db::Connection &) {})).errorAs<db::SqliteException>().has_value());
        QVERIFY(runTask(db.endBatch()).errorAs<db::SqliteException>().has_value());
        QCOMPARE(idsOf(waitForTask(db.select(db.products()).get())), QStringList{QStringLiteral("p0")});
        // After endBatch() has reported the failure, a new batch starts normally. Its p2 together
        // with p0 gives the two rows counted below.
        waitForTask(db.inBatch(100, [&db](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p2")));
        }));
        waitForTask(db.endBatch());
        QCOMPARE(committedRows(databaseFile(test.documentsDir()), "products"), 2);
        QCOMPARE(waitForTask(db.select(db.categories()).get()).size(), 1);
    }

    // Destroys the database while two coroutines and a watch still wait for it. Each must be told
    // of the closing; a caller left without an answer would wait forever.
    void callersWaitingWhenTheDatabaseGoesAreTold()
    {
        QTemporaryDir folder;
        auto database = std::make_unique<AppDatabase>(openConnection(folder.path()), featureManifests());
        std::promise<void> release;
        // Holds the queue so that everything issued below is still waiting behind it. The shared
        // future keeps the closure copyable, which a plain future would not.
        database->post([gate = release.get_future().share()](db::Connection &) { gate.wait(); }, nullptr, [](auto) {});
        AppDatabase *db = database.get();
        // Gives the message of the closing error, or an empty string if the select succeeded, so a
        // non-empty result means the caller was told.
        auto failureOfOne = [db]() -> QCoro::Task<QString> {
            try {
                co_await db->customSelect(QStringLiteral("SELECT 1"));
            } catch (const db::DatabaseClosedException &error) {
                co_return error.messageEn();
            }
            co_return QString();
        };
        auto first = makeTask(failureOfOne);
        auto second = makeTask(failureOfOne);
        auto watch = db->select(db->products()).watch();
        QSignalSpy watchFailures(watch.get(), &db::QueryWatch::failed);
        // The gate opens before the reset so that the held job can end. The test thread does not
        // turn its event loop between the two lines, so no result is handed to the waiting callers
        // there.
        release.set_value();
        database.reset();
        QVERIFY(!QCoro::waitFor(first).isEmpty());
        QVERIFY(!QCoro::waitFor(second).isEmpty());
        QCOMPARE(watchFailures.size(), 1);
    }

    void aDuplicateKeyFailsTheInsert()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"), QStringLiteral("Tea"))));
        const QString error = failureOf<db::SqliteException>(
            db.into(db.products()).insert(product(QStringLiteral("p1"), QStringLiteral("Coffee"))));
        QVERIFY2(error.contains(QLatin1String("UNIQUE")), qPrintable(error));
        // The name tells the two inserts apart: Tea shows that the failed one neither replaced nor
        // altered the stored row.
        QCOMPARE(waitForTask(db.select(db.products()).getSingle()).name, QStringLiteral("Tea"));
    }

    void afterCommitHooksRunOnlyAfterACommit()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        int calls = 0;
        // Written by the hook and compared with the test's own thread, since the transaction body
        // itself need not run there.
        QThread *hookThread = nullptr;
        waitForTask(db.transaction([&](db::Connection &connection) {
            connection.into(db.products()).insert(product(QStringLiteral("p1")));
            connection.afterCommit([&] {
                ++calls;
                hookThread = QThread::currentThread();
            });
        }));
        // The hook has run by the time the caller resumes, on the caller's thread.
        QCOMPARE(calls, 1);
        QCOMPARE(hookThread, QThread::currentThread());

        // The hook is registered before the throw, so it is known to the transaction when that
        // fails. The count staying at 1 shows that it was dropped.
        QVERIFY_THROWS_EXCEPTION(SaleRefused, waitForTask(db.transaction([&](db::Connection &connection) {
                                     connection.afterCommit([&] { ++calls; });
                                     throw SaleRefused();
                                 })));
        QCOMPARE(calls, 1);
    }

    void watchersRerunForTheirOwnTablesOnly()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        auto watch = db.select(db.products()).watch();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        // The empty first result is the first update and the rerun after the insert the second.
        // The write to categories must then leave the count at 2.
        QVERIFY(updates.wait());
        QVERIFY(watch->value().isEmpty());

        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"))));
        QVERIFY(updates.wait());
        QCOMPARE(idsOf(watch->value()), QStringList{QStringLiteral("p1")});

        waitForTask(db.into(db.categories()).insert(category(QStringLiteral("c1"))));
        settle(db);
        settle(db);
        QCOMPARE(updates.size(), 2);
    }

    void updatesAndDeletesTellWatchersOnlyWhenRowsChanged()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"))));
        auto watch = db.select(db.products()).watch();
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        QVERIFY(updates.wait());

        const auto &products = db.products();
        // The row p1 exists, but an empty set of values changes nothing and gives 0. With the
        // update and the delete that match no row, this makes three calls that must leave the
        // watch alone.
        QCOMPARE(waitForTask(db.update(products).where(products.id.equals(QStringLiteral("p1"))).write({})), 0);
        QCOMPARE(
            waitForTask(db.update(products).where(products.id.equals(QStringLiteral("none"))).write({.quantity = 3.0})),
            0);
        QCOMPARE(waitForTask(db.deleteFrom(products).where(products.id.equals(QStringLiteral("none"))).go()), 0);
        settle(db);
        settle(db);
        QCOMPARE(updates.size(), 1);

        // A raw update names its tables and tells their watchers even when it changed nothing.
        QCOMPARE(waitForTask(db.customUpdate(QStringLiteral("UPDATE products SET quantity = quantity - ? WHERE id = ?"),
                                             {1.0, QStringLiteral("none")}, {QStringLiteral("products")})),
                 0);
        QVERIFY(updates.wait());

        QCOMPARE(
            waitForTask(db.update(products).where(products.id.equals(QStringLiteral("p1"))).write({.quantity = 3.0})),
            1);
        QVERIFY(updates.wait());
        QCOMPARE(watch->value().first().quantity, 3.0);
        // Without a where() the delete covers the whole table, which here holds just p1.
        QCOMPARE(waitForTask(db.deleteFrom(products).go()), 1);
        QVERIFY(updates.wait());
        QVERIFY(watch->value().isEmpty());
    }

    void reRunsAreCoalescedAndSkippedWithoutListeners()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        auto watch = db.select(db.products()).watch();
        // Polls the watch instead of spying on its signal, because a connected spy would count as
        // a listener and the part below needs a watch without one.
        QTRY_VERIFY(watch->hasResult());

        // Nobody listens: the insert marks the watch stale but runs nothing.
        waitForTask(db.into(db.products()).insert(product(QStringLiteral("p1"))));
        settle(db);
        settle(db);
        QVERIFY(watch->value().isEmpty());
        // Connecting the spy makes it a listener, and the stale watch then reruns by itself: no
        // write happens between here and the update that brings p1.
        QSignalSpy updates(watch.get(), &db::QueryWatch::updated);
        QVERIFY(updates.wait());
        QCOMPARE(watch->value().size(), 1);

        // Three commits published in one turn of the event loop give one rerun: the worker
        // is held until all three inserts are queued behind it, and the test thread does
        // not turn the loop until they have all run.
        std::promise<void> release;
        std::promise<void> drained;
        db.post([gate = release.get_future().share()](db::Connection &) { gate.wait(); }, nullptr, [](auto) {});
        std::vector<QCoro::Task<qint64>> inserts;
        for (const QString &id : {QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p4")})
            inserts.push_back(db.into(db.products()).insert(product(id)));
        // Jobs run in the order issued, so this one runs after the three inserts and its signal
        // means they are done. Waiting on the future blocks the test thread without turning its
        // event loop.
        db.post([&drained](db::Connection &) { drained.set_value(); }, nullptr, [](auto) {});
        release.set_value();
        drained.get_future().wait();
        for (auto &insert : inserts)
            waitForTask(insert);
        // One update came from attaching the spy and one covers all three inserts; a rerun for
        // each commit would have brought the count to 4. The four rows are p1 to p4.
        QTRY_COMPARE(updates.size(), 2);
        settle(db);
        settle(db);
        QCOMPARE(updates.size(), 2);
        QCOMPARE(watch->value().size(), 4);
    }

    void theEventLoopTurnsWhileAJobRuns()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // Written on the test thread and read by the job, hence atomic. Both closures share
        // ownership, so the flag lives as long as either of them.
        auto ticked = std::make_shared<std::atomic_bool>(false);
        // The job waits for a timer of this thread; were this thread blocked on the
        // job, the timer could never fire and the job would give up.
        QTimer::singleShot(50, this, [ticked] { ticked->store(true); });
        // Gives up after 500 rounds of 10 ms, about five seconds, so a blocked event loop shows up
        // as a failed check and not as a hang.
        const bool sawTick = waitForTask(db.run([ticked](db::Connection &) {
            for (int i = 0; i < 500 && !ticked->load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return ticked->load();
        }));
        QVERIFY(sawTick);
    }

    void jobsRunInTheOrderIssued()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        // The list has no lock: jobs run one after another, and the test reads it only after
        // waiting for all of them.
        auto order = std::make_shared<QList<int>>();
        // All 20 jobs are issued before the first is awaited, so the order comes from the queue
        // and not from the test waiting in turn.
        std::vector<QCoro::Task<>> jobs;
        for (int i = 0; i < 20; ++i)
            jobs.push_back(db.run([order, i](db::Connection &) { order->append(i); }));
        for (auto &job : jobs)
            waitForTask(job);
        QList<int> expected;
        for (int i = 0; i < 20; ++i)
            expected << i;
        QCOMPARE(*order, expected);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// so its generated code has to be compiled here, after the class.
LEDROVA_DB_TEST(TestAppDatabase)
#include "tst_app_database.moc"
