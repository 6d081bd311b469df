#pragma once

#include <memory>

class AppScope;
class BluetoothPrinterSearch;
class CashDrawer;
class ReceiptPrinter;

// The receipt printer, its Bluetooth search and the cash drawer on it, as the application (or
// a test's container) makes them.
struct PrintingDevices
{
    std::shared_ptr<ReceiptPrinter> printer;
    std::shared_ptr<BluetoothPrinterSearch> bluetoothSearch;
    std::shared_ptr<CashDrawer> cashDrawer;
};

// Hands them to the features that print, search and open the drawer: the receipts, the
// printer settings and the sales screen.
void handPrintingDevices(AppScope &scope, const PrintingDevices &devices);
