#pragma once

#include <QObject>

class QIODevice;

// A two-way byte stream to a printer over one transport (network, serial, Bluetooth), opened
// for one job. It owns its device and reports, once each, whether it opened and whether the
// far end closed it afterwards.
class PrinterStream : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QIODevice &device() = 0;
    // Starts opening; opened() or failed() follow, maybe before it returns.
    virtual void open() = 0;
    // Sends what is still buffered, then closes.
    virtual void close() = 0;

Q_SIGNALS:
    void opened();
    // The stream could not be opened.
    void failed();
    // The far end closed the open stream, or the link to it broke.
    void closed();
};
