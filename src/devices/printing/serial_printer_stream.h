#pragma once

#include "devices/printing/printer_stream.h"

#include <QSerialPort>
#include <QString>

// A serial printer: ESC/POS over a serial port at the chosen speed (8 data bits, no parity,
// one stop bit).
class SerialPrinterStream final : public PrinterStream
{
public:
    SerialPrinterStream(QString portName, qint32 speed);

    QIODevice &device() override { return m_port; }
    void open() override;
    void close() override;

private:
    QSerialPort m_port;
    qint32 m_speed;
    bool m_open = false;
};
