#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

// A USB printer device of the kernel's printer class (/dev/usb/lp*): its writes block while
// the printer takes the data, so they run on the thread pool. It gives no status back.
namespace UsbPrinterDevice {

// Writes `commands` to the device at `path`, which it never creates or truncates; fails with
// PrinterNotAnsweringError when it cannot be opened (none there), PrinterClosedError when it stops taking the data.
QCoro::Task<> write(QString path, QByteArray commands);

} // namespace UsbPrinterDevice
