#include "app/application.h"

#include "core/providers/app_scope.h"
#include "core/startup/root_application.h"
#include "core/startup/startup.h"
#include "core/theme/font_loader.h"

#include <QApplication>
#include <QTimer>
#include <QCommandLineParser>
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

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption gallery(QStringLiteral("gallery"), QStringLiteral("Show the shared component gallery."));
    const QCommandLineOption windowSize(QStringLiteral("window-size"),
                                       QStringLiteral("The window's size in logical pixels, e.g. 390x844."),
                                       QStringLiteral("WIDTHxHEIGHT"));
    parser.addOptions({gallery, windowSize});
    parser.process(app);
    const QStringList sizeParts = parser.value(windowSize).split(QLatin1Char('x'));
    const QSize size = sizeParts.size() == 2 ? QSize(sizeParts[0].toInt(), sizeParts[1].toInt()) : QSize();

    AppScope scope;
    runStartupSteps(scope);

    RootApplication root(scope);
    const QUrl window = parser.isSet(gallery) ? RootApplication::galleryWindowUrl() : RootApplication::mainWindowUrl();
    // The stored language and theme mode load on the first event-loop turn; making the
    // window after them keeps it from showing one frame in the wrong language or theme.
    scope.locale();
    scope.themeMode();
    QTimer::singleShot(0, &root, [&root, window, size] {
        if (!root.start(window, size))
            QCoreApplication::exit(1);
    });
    return QApplication::exec();
}
