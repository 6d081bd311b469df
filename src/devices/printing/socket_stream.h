#pragma once

#include "devices/printing/printer_stream.h"

#include <utility>

// A printer stream over a connecting socket (QTcpSocket, QBluetoothSocket): opened once
// connected; an error before that is a failure to open, an error or a disconnection after it
// a closing by the far end.
template <typename Socket> class SocketStream : public PrinterStream
{
public:
    template <typename... SocketArgs>
    explicit SocketStream(SocketArgs &&...args) : m_socket(std::forward<SocketArgs>(args)...)
    {
    }

    QIODevice &device() override { return m_socket; }
    void close() override
    {
        QObject::disconnect(&m_socket, nullptr, this, nullptr);
        m_socket.close();
    }

protected:
    void watch()
    {
        connect(&m_socket, &Socket::connected, this, [this] {
            m_open = true;
            Q_EMIT opened();
        });
        connect(&m_socket, &Socket::errorOccurred, this, [this] {
            if (m_open)
                Q_EMIT closed();
            else
                Q_EMIT failed();
        });
        connect(&m_socket, &Socket::disconnected, this, [this] {
            if (m_open)
                Q_EMIT closed();
        });
    }

    Socket m_socket;

private:
    bool m_open = false;
};
