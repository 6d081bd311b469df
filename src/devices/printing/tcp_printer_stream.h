#pragma once

#include "devices/printing/socket_stream.h"

#include <QString>
#include <QTcpSocket>

// A network printer: raw ESC/POS over TCP (port 9100 by convention).
class TcpPrinterStream final : public SocketStream<QTcpSocket>
{
public:
    TcpPrinterStream(QString host, quint16 port) : m_host(std::move(host)), m_port(port) { }

    void open() override
    {
        watch();
        m_socket.connectToHost(m_host, m_port);
    }

private:
    QString m_host;
    quint16 m_port;
};
