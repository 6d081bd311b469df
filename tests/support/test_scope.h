#pragma once

#include "app/application_scope.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/utils/clock.h"
#include "devices/printing/printer_timings.h"
#include "fake_connectivity_source.h"
#include "manual_scheduler.h"
#include "manual_timer_source.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class FakeBluetoothSearch;
class KeyboardWedge;
class PlayedImagesCamera;
class QQmlEngine;
class ScanInput;

// What a test may change of its container; everything else is the test default.
struct TestScopeOptions
{
    QDateTime now = QDateTime(QDate(2026, 12, 13), QTime(14, 5), Qt::UTC);
    // None: the settings file of the temporary config folder (so the built-in defaults).
    std::optional<DeploymentSettings::Values> deployment;
    HttpTiming httpTiming;
    // None: the in-memory store that secureStore() gives.
    std::shared_ptr<SecureStore> secureStore;
    // None: the preferences and the sign-in file are written to the disk as they are.
    std::shared_ptr<FileWriter> fileWriter;
    // Where the documents and config folders go, kept after the test (a program that is
    // started again over the same files); empty: a temporary folder.
    QString folder;
    // Empty: every screen of the QML module; a test of the not-built page leaves some out.
    std::function<bool(const QString &file)> screenExists;
    // How long the receipt printer waits on a printer (a fake one on 127.0.0.1 answers at once).
    PrinterTimings printerTimings{std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(10)};

    // Options whose routes into the feature's folder open the not-built page.
    static TestScopeOptions withoutScreensOf(const QString &feature);
};

// A provider container for one test: temporary documents and config folders, a fixed
// clock (2026-12-13 14:05 UTC unless told otherwise), timers that the test moves on (moving
// the clock with them), an in-memory secure store and a fake connectivity source. The
// counter's devices: the scan input with the keyboard wedge watching the application's
// keys, and a camera that plays the pictures a test gives it (none: no camera).
// Destroyed with the test's scope.
class TestScope
{
public:
    explicit TestScope(QDateTime now = TestScopeOptions().now);
    explicit TestScope(TestScopeOptions options);
    ~TestScope();

    AppScope &scope() { return *m_scope; }
    FixedClock &clock() { return *m_clock; }
    ManualScheduler &scheduler() { return *m_scheduler; }
    FakeConnectivitySource &connectivity() { return *m_connectivity; }
    ManualTimerSource &timers() { return *m_timers; }
    InMemorySecureStore &secureStore() { return *m_secureStore; }
    // The counter's devices (support/played_images_camera.h, fake_bluetooth_search.h and
    // devices/scanning/scan_input.h say what a test can do with them).
    ScanInput &scanInput() { return *m_scanInput; }
    PlayedImagesCamera &camera() { return *m_camera; }
    // The Bluetooth search the features are handed; the receipt printer and the drawer are the
    // application's own, with the options' timings.
    FakeBluetoothSearch &bluetoothSearch() { return *m_bluetoothSearch; }
    QString documentsDir() const { return m_root + QStringLiteral("/documents"); }
    QString configDir() const { return m_root + QStringLiteral("/config"); }

    // A QML engine that finds the application's modules, handed this container (or `scope`).
    std::unique_ptr<QQmlEngine> makeEngine();
    static std::unique_ptr<QQmlEngine> makeEngine(AppScope &scope);
    // The object of a QML text, once its imports have loaded; null (with the errors as a
    // warning) when it cannot be made.
    static std::unique_ptr<QObject> createFromQml(QQmlEngine &engine, const QByteArray &qml);

private:
    QTemporaryDir m_dir;
    QString m_root;
    std::shared_ptr<FixedClock> m_clock;
    std::shared_ptr<ManualScheduler> m_scheduler = std::make_shared<ManualScheduler>();
    std::shared_ptr<InMemorySecureStore> m_secureStore;
    std::shared_ptr<FakeConnectivitySource> m_connectivity = std::make_shared<FakeConnectivitySource>();
    std::shared_ptr<ManualTimerSource> m_timers;
    // Before the container: they outlive the features they are handed to.
    std::unique_ptr<ScanInput> m_scanInput;
    std::unique_ptr<KeyboardWedge> m_keyboardWedge;
    std::unique_ptr<PlayedImagesCamera> m_camera;
    std::shared_ptr<FakeBluetoothSearch> m_bluetoothSearch;
    std::unique_ptr<AppScope> m_scope;
};
