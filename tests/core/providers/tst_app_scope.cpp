#include "core/providers/app_scope.h"
#include "core/storage/preferences.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include "core/db/app_database.h"

#include <QFileInfo>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <atomic>
#include <future>

namespace {

// A feature module whose database job is still queued when the container goes.
class JobIssuer
{
public:
    explicit JobIssuer(AppScope &) {}
    ~JobIssuer() { *alive = false; }
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

QCoro::Task<> runJob(AppDatabase &database, std::function<void(db::Connection &)> job)
{
    co_await database.run([job = std::move(job)](db::Connection &connection) { job(connection); });
}

} // namespace

class TestAppScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void containerUsesTheTestFoldersAndClock()
    {
        TestScope test;
        QCOMPARE(&AppScope::instance(), &test.scope());
        QCOMPARE(test.scope().documentsDir(), test.documentsDir());
        QCOMPARE(test.scope().clock().now(), QDateTime(QDate(2026, 12, 13), QTime(14, 5), Qt::UTC));
        test.clock().advanceSeconds(61);
        QCOMPARE(test.scope().clock().nowSeconds(),
                 QDateTime(QDate(2026, 12, 13), QTime(14, 6, 1), Qt::UTC).toSecsSinceEpoch());
    }

    void preferencesAreCreatedLazilyAndPersist()
    {
        TestScope test;
        QString file;
        {
            Preferences &prefs = test.scope().preferences();
            QCOMPARE(&prefs, &test.scope().preferences());
            QVERIFY(!prefs.optionalText(QStringLiteral("locale")).has_value());
            prefs.setText(QStringLiteral("locale"), QStringLiteral("ar"));
            prefs.setFlag(QStringLiteral("auto_print_after_sale"), true);
            prefs.sync();
            file = prefs.filePath();
        }
        QVERIFY(QFileInfo::exists(file));
        Preferences reopened(file);
        QCOMPARE(reopened.optionalText(QStringLiteral("locale")), std::optional<QString>(QStringLiteral("ar")));
        QCOMPARE(reopened.flag(QStringLiteral("auto_print_after_sale"), false), true);
        QCOMPARE(reopened.flag(QStringLiteral("missing"), true), true);
    }

    void databaseClosesBeforeTheObjectsWhoseJobsAreQueued()
    {
        auto issuerAliveInJob = std::make_shared<std::atomic<int>>(-1);
        std::promise<void> release;
        {
            TestScope test;
            auto issuerAlive = test.scope().module<JobIssuer>().alive;
            AppDatabase &database = test.scope().appDatabase();
            // The first job holds the worker, so the second is still queued when the
            // container starts going; the tasks are left suspended, as at a program's end.
            auto first = runJob(database, [released = release.get_future().share()](db::Connection &) { released.wait(); });
            auto second = runJob(database, [issuerAlive, issuerAliveInJob](db::Connection &) { *issuerAliveInJob = issuerAlive->load(); });
            release.set_value();
        }
        QCOMPARE(issuerAliveInJob->load(), 1);
    }

    void coroutinesRunUnderWaitFor()
    {
        auto task = []() -> QCoro::Task<int> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(1);
            co_await timer;
            co_return 42;
        };
        QCOMPARE(QCoro::waitFor(task()), 42);
    }
};

LEDROVA_TEST_MAIN(TestAppScope)
#include "tst_app_scope.moc"
