/*
 * Opens a serial port for one job and turns its errors into the stream's signals.
 */
#include "devices/printing/serial_printer_stream.h"

SerialPrinterStream::SerialPrinterStream(QString portName, qint32 speed) : m_speed(speed)
{
    m_port.setPortName(portName);
}

void SerialPrinterStream::open()
{
    m_port.setBaudRate(m_speed);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A failing open() raises errorOccurred too; m_open is still false then, so failed() alone
        // goes out.
        if (m_open && error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
            Q_EMIT closed();
    });
    if (!m_port.open(QIODevice::ReadWrite)) {
        Q_EMIT failed();
        return;
    }
    m_open = true;
    Q_EMIT opened();
}

void SerialPrinterStream::close()
{
    // Disconnected first, so an error raised while closing isn't reported as closed().
    QObject::disconnect(&m_port, nullptr, this, nullptr);
    m_port.close();
}
