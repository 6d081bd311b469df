#pragma once

#include "devices/printing/printer_type.h"

#include <QString>

// Which receipt printer to use: its transport with the fields that transport needs, and the
// width of its paper.
struct PrinterSetup
{
    static constexpr quint16 defaultPort = 9100;
    static constexpr qint32 defaultSerialSpeed = 9600;

    PrinterType type = PrinterType::Bluetooth;
    // 58 or 80.
    int paperMillimetres = 58;
    // A network printer: its host name or IP address, and its port.
    QString host = {};
    quint16 port = defaultPort;
    // A USB printer: its device under /dev/usb.
    QString devicePath = {};
    // A serial printer: its port ("ttyUSB0") and speed in bits a second.
    QString serialPort = {};
    qint32 serialSpeed = defaultSerialSpeed;
    // A Bluetooth printer: its address ("00:11:22:33:44:55").
    QString bluetoothAddress = {};

    // A line of dots: 384 on 58 mm paper, 576 on 80 mm (8 dots a millimetre, less the margins).
    int dots() const { return paperMillimetres == 80 ? 576 : 384; }
    // Whether the fields of the transport name a printer at all.
    bool namesAPrinter() const;
};
