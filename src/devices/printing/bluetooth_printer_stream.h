#pragma once

#include "devices/printing/socket_stream.h"

#include <QBluetoothSocket>
#include <QString>

// A Bluetooth printer: ESC/POS over classic Bluetooth's serial port profile (RFCOMM).
class BluetoothPrinterStream final : public SocketStream<QBluetoothSocket>
{
public:
    explicit BluetoothPrinterStream(QString address);

    void open() override;

private:
    QString m_address;
};
