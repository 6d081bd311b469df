#include "core/utils/pool_thread.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QThread>
#include <QtTest>

#include <stdexcept>

class TestPoolThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The work runs off the calling thread, and what it throws reaches the caller as it was
    // thrown: a pull tells its typed failure by it.
    void theWorkRunsElsewhereAndItsFailureComesBackWhole()
    {
        QThread *ranOn = nullptr;
        waitForTask(poolthread::run([&ranOn] { ranOn = QThread::currentThread(); }));
        QVERIFY(ranOn);
        QVERIFY(ranOn != QThread::currentThread());

        struct Refused : std::runtime_error
        {
            using std::runtime_error::runtime_error;
        };
        try {
            waitForTask(poolthread::run([] { throw Refused("page 3 is no object"); }));
            QFAIL("the failure was lost");
        } catch (const Refused &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("page 3 is no object"));
        }
    }
};

LEDROVA_TEST_MAIN(TestPoolThread)
#include "tst_pool_thread.moc"
