#pragma once

#include "devices/printing/bluetooth_printer_search.h"
#include "devices/printing/printer_errors.h"

// A Bluetooth search that finds `printers`, or fails as a machine without an adapter.
class FakeBluetoothSearch final : public BluetoothPrinterSearch
{
public:
    QList<PrinterDevice> printers;
    bool noAdapter = false;
    int searches = 0;

    QCoro::Task<QList<PrinterDevice>> search() override
    {
        ++searches;
        if (noAdapter)
            throw NoBluetoothAdapterError();
        co_return printers;
    }
};
