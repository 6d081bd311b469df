#include "devices/printing/usb_printer_device.h"

#include "devices/printing/printer_errors.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace UsbPrinterDevice {

QCoro::Task<> write(QString path, QByteArray commands)
{
    enum class Outcome { Written, NotOpened, Broken };
    QFuture<Outcome> writing = QtConcurrent::run([path, commands] {
        QFile device(path);
        // A device is there or it is not: never create or truncate a file in its place.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            return Outcome::NotOpened;
        return device.write(commands) == commands.size() ? Outcome::Written : Outcome::Broken;
    });
    const Outcome outcome = co_await writing;
    if (outcome == Outcome::NotOpened)
        throw PrinterNotAnsweringError();
    if (outcome == Outcome::Broken)
        throw PrinterClosedError();
}

} // namespace UsbPrinterDevice
