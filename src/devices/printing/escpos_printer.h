#pragma once

#include "devices/printing/printer_timings.h"
#include "devices/printing/receipt_printer.h"

#include <QObject>

// The receipt printer of the application: ESC/POS jobs over the transport the setup names
// (network, USB device, serial port, Bluetooth), one job at a time, never blocking the UI
// thread: sockets and ports run on its event loop, a USB device's blocking writes on the
// thread pool. A job waits for the one before it to end.
class EscPosPrinter final : public QObject, public ReceiptPrinter
{
    Q_OBJECT

public:
    explicit EscPosPrinter(PrinterTimings timings = {}, QObject *parent = nullptr);

    QCoro::Task<> send(PrinterSetup printer, PrinterJob job) override;

    // The USB printer devices present now ("/dev/usb/lp0", ...).
    static QStringList usbDevices();
    // The serial ports present now ("ttyUSB0", ...).
    static QStringList serialPorts();

Q_SIGNALS:
    void jobEnded();

private:
    QCoro::Task<> sendNow(PrinterSetup printer, PrinterJob job);

    PrinterTimings m_timings;
    bool m_busy = false;
};
