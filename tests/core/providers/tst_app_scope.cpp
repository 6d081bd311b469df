#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/storage/preferences.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include "core/db/database.h"

#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <atomic>

namespace {

// A feature module whose database job is still unanswered when the container goes.
class JobIssuer
{
public:
    explicit JobIssuer(AppScope &) { }
    ~JobIssuer() { *alive = false; }
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

// Feature modules that note, as they go, which of them goes and whether a core object of the
// container still lives then.
using GoneLog = std::shared_ptr<QStringList>;
template <char Name> class NotingModule
{
public:
    explicit NotingModule(AppScope &scope) : m_preferences(&scope.preferences()) { }
    ~NotingModule()
    {
        *log << QString(QChar(Name)) + (m_preferences ? QStringLiteral(" before") : QStringLiteral(" after"));
    }
    GoneLog log = std::make_shared<QStringList>();

private:
    QPointer<Preferences> m_preferences;
};

// Issues a job and, when the database answers that it closed, records whether the issuer
// still lives (1) or has gone (0).
QCoro::Task<> issueJob(AppDatabase &database, std::shared_ptr<std::atomic<bool>> issuerAlive,
                       std::shared_ptr<std::atomic<int>> seen)
{
    const auto job = [](db::Connection &) {};
    try {
        co_await database.run(job);
    } catch (const db::DatabaseClosedException &) {
        *seen = issuerAlive->load();
    }
}

} // namespace

class TestAppScope : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void containerUsesTheTestFoldersAndClock()
    {
        TestScope test;
        QCOMPARE(&qmlscope::of(test.makeEngine().get()), &test.scope());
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
        auto seen = std::make_shared<std::atomic<int>>(-1);
        {
            TestScope test;
            // The event loop never runs, so the job is unanswered when the container goes,
            // as at a program's end; the task goes on without its handle.
            issueJob(test.scope().appDatabase(), test.scope().module<JobIssuer>().alive, seen);
        }
        QCOMPARE(seen->load(), 1);
    }

    void modulesGoNewestFirstBeforeTheCoreObjects()
    {
        const GoneLog log = std::make_shared<QStringList>();
        {
            TestScope test;
            test.scope().module<NotingModule<'a'>>().log = log;
            test.scope().module<NotingModule<'b'>>().log = log;
        }
        QCOMPARE(*log, (QStringList{QStringLiteral("b before"), QStringLiteral("a before")}));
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
