#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// A printer a Bluetooth search found.
struct PrinterDevice
{
    QString name;
    // "00:11:22:33:44:55", what PrinterSetup::bluetoothAddress takes.
    QString address;
    // Paired with this machine already.
    bool paired = false;

    friend bool operator==(const PrinterDevice &, const PrinterDevice &) = default;
};

// The search for Bluetooth receipt printers; the application hands the system's one
// (SystemBluetoothSearch) to the features that search, a test may hand a fake.
class BluetoothPrinterSearch
{
public:
    virtual ~BluetoothPrinterSearch() = default;

    // The paired and nearby printers, paired ones first; fails with NoBluetoothAdapterError
    // on a machine without an adapter.
    virtual QCoro::Task<QList<PrinterDevice>> search() = 0;
};
