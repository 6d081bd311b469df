#include "test_environment.h"

#include <QLocale>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <ctime>

Q_IMPORT_QML_PLUGIN(LedrovaPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_CorePlugin)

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

void registerTestQmlModules()
{
    // Nothing to do at run time: the Q_IMPORT_QML_PLUGIN lines above pull the statically
    // linked modules in; engines find them under qrc:/qt/qml (see TestScope::makeEngine).
}
