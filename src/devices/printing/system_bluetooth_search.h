#pragma once

#include "devices/printing/bluetooth_printer_search.h"

#include <chrono>

// The search through the machine's Bluetooth adapter (classic Bluetooth): the devices it
// finds that are printers (the imaging class with the printer bit, or offering the serial
// port profile) or that are paired already.
class SystemBluetoothSearch final : public BluetoothPrinterSearch
{
public:
    explicit SystemBluetoothSearch(std::chrono::milliseconds longest = std::chrono::seconds(20)) :
        m_longest(longest) { }

    QCoro::Task<QList<PrinterDevice>> search() override;

private:
    std::chrono::milliseconds m_longest;
};
