#include "app/application.h"

#include "core/l10n/language_installer.h"
#include "core/providers/app_scope.h"
#include "core/theme/font_loader.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LedrovaPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_CorePlugin)

int runApplication(QApplication &app)
{
    QApplication::setOrganizationName(QStringLiteral("Ledrova"));
    QApplication::setApplicationName(QStringLiteral("Ledrova POS"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    FontLoader::loadBundledFonts();

    AppScope scope;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    scope.languageInstaller().addEngine(&engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/app/Main.qml")));
    return QApplication::exec();
}
