/*
 * Fixes the process's zone, locale and paths for tests, and keeps the map of test classes that a
 * group executable runs. Classes put themselves into the map during static initialisation, before
 * main; runTestGroup() then picks one or walks them all, building each test object only when its
 * turn comes.
 */
#include "test_environment.h"

#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <ctime>
#include <map>
#include <vector>

void prepareTestEnvironment()
{
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    // The device languages seen by the locale resolution; tests that need another set it.
    qputenv("LANGUAGE", "en");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString sourcePath(const QString &relative)
{
    return QStringLiteral(LEDROVA_SOURCE_DIR "/") + relative;
}

namespace {

std::map<QString, TestClassFactory> &testClasses()
{
    // A function static, because registrations come from the static initialisers of other files,
    // whose order is not fixed.
    static std::map<QString, TestClassFactory> classes;
    return classes;
}

} // namespace

bool registerTestClass(const char *file, TestClassFactory factory)
{
    // The key is the file name without folder and last suffix: "tests/core/tst_a.cpp" gives
    // "tst_a". A second file of the same base name leaves the first entry in place.
    testClasses().emplace(QFileInfo(QString::fromUtf8(file)).completeBaseName(), std::move(factory));
    return true;
}

int runTestGroup(int argc, char *argv[])
{
    const auto &classes = testClasses();
    // A first argument starting with '-' is an option for Qt Test, so it names no class and every
    // class gets it.
    if (argc > 1 && argv[1][0] != '-') {
        const auto found = classes.find(QString::fromLocal8Bit(argv[1]));
        if (found == classes.end()) {
            qCritical("No test class %s in this executable", argv[1]);
            return 1;
        }
        // The remaining arguments are Qt Test's; argv[0] stays the program.
        std::vector<char *> rest{argv[0]};
        rest.insert(rest.end(), argv + 2, argv + argc);
        const std::unique_ptr<QObject> test = found->second();
        return QTest::qExec(test.get(), int(rest.size()), rest.data());
    }
    int failures = 0;
    for (const auto &[name, factory] : classes) {
        const std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
