/*
 * Takes print jobs for the printer a setup describes and lets them out one at a time. send() holds
 * a job back while another runs, then sendNow() picks the way: a USB device path goes to
 * UsbPrinterDevice, everything else becomes a stream for PrinterExchange. m_busy and jobEnded tie
 * the waiting jobs together without a lock, so calls belong on one thread. The two static lists
 * offer only names that the patterns accept again when a job is sent.
 */
#include "devices/printing/escpos_printer.h"

#include "devices/printing/bluetooth_printer_stream.h"
#include "devices/printing/printer_errors.h"
#include "devices/printing/printer_exchange.h"
#include "devices/printing/serial_printer_stream.h"
#include "devices/printing/tcp_printer_stream.h"
#include "devices/printing/usb_printer_device.h"

#include <QDir>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace {

// The device paths and port names a setup may name: what the system lists for printers,
// never a path of another kind. The whole text matches: `$` alone also matches before a final
// newline.
const QRegularExpression usbDevicePattern(QRegularExpression::anchoredPattern(u"/dev/usb/lp[0-9]{1,3}"));
// `ttyUSB0` and `rfcomm0` match; `../ttyUSB0` does not, as neither a dot nor a slash is allowed.
const QRegularExpression serialPortPattern(QRegularExpression::anchoredPattern(u"(tty|rfcomm)[A-Za-z0-9]{1,16}"));

// Throws for a serial port name outside the pattern. sendNow() deals with USB before it calls
// this, so the null result for USB is not reached from there.
std::unique_ptr<PrinterStream> streamTo(const PrinterSetup &printer)
{
    switch (printer.type) {
    case PrinterType::Network:
        return std::make_unique<TcpPrinterStream>(printer.host, printer.port);
    case PrinterType::Serial:
        if (!serialPortPattern.match(printer.serialPort).hasMatch())
            throw PrinterNotConnectedError();
        return std::make_unique<SerialPrinterStream>(printer.serialPort, printer.serialSpeed);
    case PrinterType::Bluetooth:
        return std::make_unique<BluetoothPrinterStream>(printer.bluetoothAddress);
    case PrinterType::Usb:
        break;
    }
    return nullptr;
}

} // namespace

EscPosPrinter::EscPosPrinter(PrinterTimings timings, QObject *parent) : QObject(parent), m_timings(timings) { }

QCoro::Task<> EscPosPrinter::send(PrinterSetup printer, PrinterJob job)
{
    // Checked before the wait, so a setup without a printer fails at once and not after the jobs
    // ahead of it.
    if (!printer.namesAPrinter())
        throw PrinterNotConnectedError();
    // A loop, not a single wait: jobEnded wakes every waiting job, the first to resume sets m_busy
    // again, and the others must see that and go on waiting.
    while (m_busy)
        co_await qCoro(this, &EscPosPrinter::jobEnded);
    m_busy = true;
    try {
        auto sending = sendNow(std::move(printer), std::move(job));
        co_await std::move(sending);
    } catch (...) {
        // A failed job frees the printer as well. The flag is cleared before the signal because a
        // waiting job may resume inside the emission and test it there.
        m_busy = false;
        Q_EMIT jobEnded();
        throw;
    }
    m_busy = false;
    Q_EMIT jobEnded();
}

QCoro::Task<> EscPosPrinter::sendNow(PrinterSetup printer, PrinterJob job)
{
    if (printer.type == PrinterType::Usb) {
        if (!usbDevicePattern.match(printer.devicePath).hasMatch())
            throw PrinterNotConnectedError();
        auto writing = UsbPrinterDevice::write(printer.devicePath, job.commands);
        co_await std::move(writing);
        co_return;
    }
    PrinterTimings timings = m_timings;
    if (printer.type == PrinterType::Serial) {
        // Ten bits a byte on the line, and half as long again: a slow port is not a stall.
        const qint64 lineMilliseconds = job.commands.size() * 10 * 1000 / std::max(printer.serialSpeed, 1) * 3 / 2;
        // 10000 bytes at speed 9600 give 10416 ms, and 15624 with the half added; a short job
        // keeps the configured time, which is the lower bound.
        timings.job = std::max(timings.job, std::chrono::milliseconds(lineMilliseconds));
    }
    auto exchanging = PrinterExchange::run(streamTo(printer), std::move(job), timings);
    co_await std::move(exchanging);
}

QStringList EscPosPrinter::usbDevices()
{
    const QDir folder(QStringLiteral("/dev/usb"));
    QStringList devices;
    // Device files are listed only with QDir::System.
    for (const QString &name : folder.entryList({QStringLiteral("lp*")}, QDir::System | QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(name);
        if (usbDevicePattern.match(path).hasMatch())
            devices.append(path);
    }
    return devices;
}

QStringList EscPosPrinter::serialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        if (serialPortPattern.match(port.portName()).hasMatch())
            ports.append(port.portName());
    return ports;
}
