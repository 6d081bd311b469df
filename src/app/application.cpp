/*
 * Runs the application from command line to exit code. It names the app, reads the options, makes
 * the device objects and hands them to composeApplication, which returns the container that the
 * root window is built on. Startup steps run before the window is requested, and the window is
 * opened from inside the event loop. Locals are declared in dependency order, so they are
 * destroyed in reverse once the loop ends.
 */
#include "app/application.h"

#include "app/composition.h"
#include "app/smoke_test.h"
#include "core/providers/app_scope.h"
#include "core/startup/root_application.h"
#include "core/startup/startup.h"
#include "core/theme/font_loader.h"
#include "devices/camera/system_camera.h"
#include "devices/drawer/printer_cash_drawer.h"
#include "devices/printing/escpos_printer.h"
#include "devices/printing/system_bluetooth_search.h"
#include "devices/scanning/keyboard_wedge.h"
#include "devices/scanning/scan_input.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickStyle>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins have to be imported by name, or the linker may drop them and their
// modules would not be found at run time.
Q_IMPORT_QML_PLUGIN(LedrovaPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_Layers_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_Layers_CorePlugin)

int runApplication(QApplication &app)
{
    // Both names are part of the platform's config path, so they are set before the container
    // looks up its default config folder.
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
    const QCommandLineOption smokeTest(QStringLiteral("smoke-test"),
                                       QStringLiteral("Quit with status 0 once the first page is shown, or with "
                                                      "status 1 and the reason after a minute."));
    parser.addOptions({gallery, windowSize, smokeTest});
    parser.process(app);
    // "390x844" gives QSize(390, 844). Without the option the split yields one empty part, so the
    // size stays the invalid QSize(). A part that is not a number becomes 0.
    const QStringList sizeParts = parser.value(windowSize).split(QLatin1Char('x'));
    const QSize size = sizeParts.size() == 2 ? QSize(sizeParts[0].toInt(), sizeParts[1].toInt()) : QSize();

    // Made before the container, so they outlive the features they are handed to.
    ScanInput scanInput;
    const KeyboardWedge keyboardWedge(scanInput);
    SystemCamera camera;
    const auto receiptPrinter = std::make_shared<EscPosPrinter>();
    const std::unique_ptr<AppScope> composed =
        composeApplication({},
                           {.scanInput = &scanInput,
                            .camera = &camera,
                            .printer = receiptPrinter,
                            .bluetoothSearch = std::make_shared<SystemBluetoothSearch>(),
                            .cashDrawer = std::make_shared<PrinterCashDrawer>(receiptPrinter)});
    AppScope &scope = *composed;
    runStartupSteps(scope);

    RootApplication root(scope);
    const QUrl window = parser.isSet(gallery) ? RootApplication::galleryWindowUrl() : RootApplication::mainWindowUrl();
    // The stored language and theme mode load on the first event-loop turn; making the
    // window after them keeps it from showing one frame in the wrong language or theme.
    scope.locale();
    scope.themeMode();
    std::unique_ptr<SmokeTest> smoke;
    if (parser.isSet(smokeTest))
        smoke = std::make_unique<SmokeTest>(std::chrono::minutes(1));
    // Waiting for the loop also makes the exit call work, since QCoreApplication::exit does
    // nothing before exec. The lambda borrows the smoke test as a raw pointer, which the
    // unique_ptr above keeps alive until exec returns. In a smoke test a failed start is passed on
    // as a null window instead of ending the loop here.
    QTimer::singleShot(0, &root, [&root, window, size, smoke = smoke.get()] {
        const bool started = root.start(window, size);
        if (smoke)
            smoke->watch(started ? root.window() : nullptr);
        else if (!started)
            QCoreApplication::exit(1);
    });
    return QApplication::exec();
}
