#pragma once

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// A thermal receipt printer found by a search. This platform reaches none, so none is ever
// made.
struct PrinterDevice
{
    QString name;
    QString address;
};

// The small Bluetooth receipt printer's side, inert on the desktop: a search finds no
// printer and a print fails with "Not connected to a printer".
class ThermalPrinterService
{
public:
    // Fails at once with PrinterNotConnectedError.
    QCoro::Task<> printReceipt();
    // Always empty; it never fails.
    QCoro::Task<QList<PrinterDevice>> scanBluetoothPrinters();
};
