/*
 * Connects an RFCOMM socket to the serial port service of the device at the stored address,
 * calling watch() first, before the connection can report anything.
 */
#include "devices/printing/bluetooth_printer_stream.h"

#include <QBluetoothAddress>
#include <QBluetoothUuid>

BluetoothPrinterStream::BluetoothPrinterStream(QString address) :
    SocketStream(QBluetoothServiceInfo::RfcommProtocol),
    m_address(std::move(address))
{
}

void BluetoothPrinterStream::open()
{
    watch();
    m_socket.connectToService(QBluetoothAddress(m_address),
                              QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
}
