#include "core/providers/app_scope.h"
#include "core/providers/preferences.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QFileInfo>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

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
