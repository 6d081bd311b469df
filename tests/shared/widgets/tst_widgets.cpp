// Runs the tst_*.qml cases of this folder against a test container, with the QML engine
// in the container's language.

#include "core/l10n/language_installer.h"
#include "core/providers/qml_scope.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlEngine>
#include <QtQuickTest>

class WidgetTestSetup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { m_test = std::make_unique<TestScope>(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlscope::hand(*engine, m_test->scope());
        m_test->scope().languageInstaller().addEngine(engine);
    }

    void cleanupTestCase() { m_test.reset(); }

private:
    std::unique_ptr<TestScope> m_test;
};

int main(int argc, char **argv)
{
    prepareTestEnvironment();
    QTEST_SET_MAIN_SOURCE_PATH
    WidgetTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "widgets", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_widgets.moc"
