#include "db_test_registry.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QTest>

// tst_db runs every database test class in turn; `tst_db TestQueries [Qt Test options]`
// runs one (the Qt Test options then apply to it alone).
int main(int argc, char *argv[])
{
    prepareTestEnvironment();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    QStringList arguments = app.arguments();
    QString only;
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-')))
        only = arguments.takeAt(1);
    int failures = 0;
    bool found = false;
    for (const dbtests::TestClass &testClass : dbtests::registry()) {
        if (!only.isEmpty() && only != QLatin1String(testClass.name))
            continue;
        found = true;
        const std::unique_ptr<QObject> test = testClass.make();
        failures += QTest::qExec(test.get(), arguments);
    }
    if (!found) {
        qWarning("tst_db: no test class %s", qPrintable(only));
        return 1;
    }
    return failures;
}
