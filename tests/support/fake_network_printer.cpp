/*
 * Plays the printer's end of a TCP connection. Each socket's bytes gather in a buffer of its own,
 * and read cuts complete commands off the front through takeCommand until the rest is too short.
 * Raster rows collect in m_rows until a cut turns them into a page; that list belongs to the
 * printer, not to a socket, so jobs sent at once over two connections would mix.
 */
#include "fake_network_printer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace {

// A plain char may be signed, which would make bytes from 0x80 up negative and spoil the lengths
// worked out from them.
int byteAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

} // namespace

FakeNetworkPrinter::FakeNetworkPrinter(Behaviour behaviour, QObject *parent) : QObject(parent), behaviour(behaviour)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeNetworkPrinter::accept);
    m_server.listen(QHostAddress::LocalHost);
}

// The sockets go after this printer's state: they must no longer report to it.
FakeNetworkPrinter::~FakeNetworkPrinter()
{
    // m_server is declared before the hashes and so destroyed after them, taking its sockets
    // along; a disconnected signal at that point would run the handler on hashes already gone.
    for (const QPointer<QTcpSocket> &socket : std::as_const(m_sockets))
        if (socket)
            QObject::disconnect(socket, nullptr, this, nullptr);
}

void FakeNetworkPrinter::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++connections;
        m_sockets.append(socket);
        if (behaviour == Behaviour::Stalls) // it stops reading: the stream backs up to the sender
            socket->setReadBufferSize(64);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_statusAnswers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeNetworkPrinter::read(QTcpSocket *socket)
{
    if (behaviour == Behaviour::Stalls && m_statusAnswers.value(socket) > 0)
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    if (behaviour == Behaviour::ClosesMidJob && m_statusAnswers.value(socket) > 0 && buffer.size() > 16) {
        // abort emits disconnected at once, and that handler removes the entry `buffer` refers to,
        // so nothing may use it after this.
        socket->abort();
        return;
    }
    while (!buffer.isEmpty()) {
        const qsizetype taken = takeCommand(socket, buffer);
        if (taken == 0)
            return;
        buffer.remove(0, taken);
    }
}

qsizetype FakeNetworkPrinter::takeCommand(QTcpSocket *socket, const QByteArray &bytes)
{
    const auto starts = [&bytes](const char *prefix, qsizetype length) {
        return bytes.size() >= length && bytes.startsWith(QByteArray(prefix, length));
    };
    if (starts("\x10\x04", 2)) {
        if (bytes.size() < 3)
            return 0;
        commands.append(QStringLiteral("status"));
        answerStatus(socket);
        return 3;
    }
    if (starts("\x1b\x40", 2)) {
        commands.append(QStringLiteral("initialize"));
        return 2;
    }
    if (starts("\x1b\x70", 2)) {
        if (bytes.size() < 5)
            return 0;
        commands.append(QStringLiteral("drawer pulse"));
        return 5;
    }
    if (starts("\x1d\x56", 2)) {
        if (bytes.size() < 3)
            return 0;
        const qsizetype length = byteAt(bytes, 2) >= 65 ? 4 : 3; // GS V 65/66 n, or GS V m
        if (bytes.size() < length)
            return 0;
        commands.append(QStringLiteral("cut"));
        const qsizetype width = m_rows.isEmpty() ? 0 : m_rows.first().size() * 8;
        QImage page(int(width), int(m_rows.size()), QImage::Format_RGB32);
        page.fill(Qt::white);
        // The highest bit is the leftmost dot: x = 10 reads byte 1 with mask 0x20.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (byteAt(m_rows[y], x / 8) & (0x80 >> (x % 8)))
                    page.setPixel(x, y, qRgb(0, 0, 0));
        pages.append(page);
        m_rows.clear();
        return length;
    }
    if (starts("\x1d\x76\x30", 3)) {
        if (bytes.size() < 8)
            return 0;
        // Both counts come low byte first: 0x30 0x00 is 48 bytes a row, or 384 dots, and 0x2c 0x01
        // is 300 rows.
        const int rowBytes = byteAt(bytes, 4) | byteAt(bytes, 5) << 8;
        const int rows = byteAt(bytes, 6) | byteAt(bytes, 7) << 8;
        const qsizetype length = 8 + qsizetype(rowBytes) * rows;
        if (bytes.size() < length)
            return 0;
        commands.append(QStringLiteral("raster"));
        for (int row = 0; row < rows; ++row)
            m_rows.append(bytes.mid(8 + qsizetype(row) * rowBytes, rowBytes));
        return length;
    }
    commands.append(QStringLiteral("unknown"));
    return 1;
}

void FakeNetworkPrinter::answerStatus(QTcpSocket *socket)
{
    const int answered = m_statusAnswers.value(socket);
    // Silent leaves before the count below, while Stalls gets one answer; read uses that count to
    // know when a stall or a mid-job close may begin.
    if (behaviour == Behaviour::Silent || (behaviour == Behaviour::Stalls && answered > 0))
        return;
    m_statusAnswers[socket] = answered + 1;
    // Bits 1 and 4 are always set; 5 and 6 say the paper has run out.
    socket->write(QByteArray(1, behaviour == Behaviour::OutOfPaper ? char(0x72) : char(0x12)));
}
