#include "core/db/app_database.h"
#include "core/providers/app_scope.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <qcoro/qcorotask.h>

class TestAppDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstQueryCreatesTheFile()
    {
        TestScope test;
        AppDatabase &db = test.scope().appDatabase();
        const QString file = QDir(test.documentsDir()).filePath(QStringLiteral("ledrova_pos.db"));
        QVERIFY(!QFileInfo::exists(file));
        const auto rows = QCoro::waitFor(db.select(db.products()).get());
        QVERIFY(rows.isEmpty());
        QVERIFY(QFileInfo::exists(file));
    }
};

LEDROVA_TEST_MAIN(TestAppDatabase)
#include "tst_app_database.moc"
