#pragma once

#include "app/application_scope.h"

#include <memory>

class BluetoothPrinterSearch;
class CameraSource;
class CashDrawer;
class ReceiptPrinter;
class ScanInput;

// The counter's devices as the application (or a test's container) makes them. The scan input
// and the camera are made before the container and outlive it; any may be absent (none).
struct CounterDevices
{
    ScanInput *scanInput = nullptr;
    CameraSource *camera = nullptr;
    std::shared_ptr<ReceiptPrinter> printer;
    std::shared_ptr<BluetoothPrinterSearch> bluetoothSearch;
    std::shared_ptr<CashDrawer> cashDrawer;
};

// The application's object graph in one place: the container with its core services (as
// `options` say) and every feature's manifest, the modules that take a device made with it,
// then every feature's setup. The application and the tests' containers both make theirs here.
std::unique_ptr<AppScope> composeApplication(AppScopeOptions options, CounterDevices devices);
