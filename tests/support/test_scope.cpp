/*
 * Builds a whole application container around fakes that the test keeps hold of. The constructor
 * makes the clock, store, timers and devices first and hands them to composeApplication(), so a
 * test steers the application through them. makeEngine() gives a QML engine that container, and
 * createFromQml() makes an object from QML text in such an engine.
 */
#include "test_scope.h"

#include "app/composition.h"
#include "core/providers/qml_scope.h"
#include "devices/drawer/printer_cash_drawer.h"
#include "devices/printing/escpos_printer.h"
#include "devices/scanning/keyboard_wedge.h"
#include "devices/scanning/scan_input.h"
#include "fake_bluetooth_search.h"
#include "played_images_camera.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

#include <stdexcept>

TestScope::TestScope(QDateTime now) :
    TestScope([&now] {
        TestScopeOptions options;
        options.now = std::move(now);
        return options;
    }())
{
}

// Members are made in the order the header declares them, whatever the order here: the clock must
// exist before the timers that share it, and the scan input before the wedge that refers to it.
TestScope::TestScope(TestScopeOptions options) :
    m_clock(std::make_shared<FixedClock>(std::move(options.now))),
    m_secureStore(std::make_shared<InMemorySecureStore>()),
    m_timers(std::make_shared<ManualTimerSource>(m_clock)),
    m_scanInput(std::make_unique<ScanInput>()),
    m_keyboardWedge(std::make_unique<KeyboardWedge>(*m_scanInput)),
    m_camera(std::make_unique<PlayedImagesCamera>()),
    m_bluetoothSearch(std::make_shared<FakeBluetoothSearch>())
{
    if (!m_dir.isValid())
        throw std::runtime_error("TestScope: cannot make a temporary folder");
    m_root = options.folder.isEmpty() ? m_dir.path() : options.folder;
    // The cash drawer below is given this same printer object, not a second one.
    const auto printer = std::make_shared<EscPosPrinter>(options.printerTimings);
    // With options.secureStore set, the application gets that store, while secureStore() still
    // returns the in-memory one, which is then not handed over.
    m_scope =
        composeApplication(AppScopeOptions{.documentsDir = documentsDir(),
                                           .configDir = configDir(),
                                           .clock = m_clock,
                                           .scheduler = m_scheduler,
                                           .secureStore = options.secureStore ? options.secureStore : m_secureStore,
                                           .fileWriter = std::move(options.fileWriter),
                                           .deployment = std::move(options.deployment),
                                           .httpTiming = std::move(options.httpTiming),
                                           .connectivitySource = m_connectivity,
                                           .timers = m_timers,
                                           .screenExists = std::move(options.screenExists)},
                           {.scanInput = m_scanInput.get(),
                            .camera = m_camera.get(),
                            .printer = printer,
                            .bluetoothSearch = m_bluetoothSearch,
                            .cashDrawer = std::make_shared<PrinterCashDrawer>(printer)});
}

// Defined here because the unique_ptr members need the complete types that the header only
// declares. Members go in reverse order, so the container is destroyed before the devices it was
// given as plain pointers.
TestScope::~TestScope() = default;

TestScopeOptions TestScopeOptions::withoutScreensOf(const QString &feature)
{
    TestScopeOptions options;
    const QString folder = QStringLiteral("features/%1/").arg(feature);
    // For the feature "sales", "features/sales/A.qml" does not exist even though it is compiled
    // in; a file of another folder exists only if the resources hold it.
    options.screenExists = [folder](const QString &file) {
        return !file.startsWith(folder) && QFile::exists(QStringLiteral(":/qt/qml/Ledrova/") + file);
    };
    return options;
}

std::unique_ptr<QObject> TestScope::createFromQml(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    // A module compiled into a test reads its qmldir asynchronously.
    QDeadlineTimer deadline(5000);
    // Loading goes on through the event loop, so events must run here. After five seconds create()
    // is tried anyway, and a component that is still not ready gives null.
    while (component.isLoading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errorString();
    return object;
}

std::unique_ptr<QQmlEngine> TestScope::makeEngine()
{
    return makeEngine(*m_scope);
}

std::unique_ptr<QQmlEngine> TestScope::makeEngine(AppScope &scope)
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    qmlscope::hand(*engine, scope);
    return engine;
}
