#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A network receipt printer on 127.0.0.1 that reads the ESC/POS stream as a printer does:
// it answers each paper status request (DLE EOT 4), draws the raster bands (GS v 0) it is sent
// into the page a cut (GS V) ends, and counts the drawer pulses (ESC p). It can also run out
// of paper, stall (stop reading once it has answered the first status request), close the
// connection in the middle of a job, or never answer at all.
class FakeNetworkPrinter : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour { Prints, OutOfPaper, Stalls, ClosesMidJob, Silent };

    explicit FakeNetworkPrinter(Behaviour behaviour = Behaviour::Prints, QObject *parent = nullptr);
    ~FakeNetworkPrinter() override;

    quint16 port() const { return m_server.serverPort(); }

    Behaviour behaviour;
    // What was received, in order: "initialize", "status", "raster", "cut", "drawer pulse";
    // "unknown" for a byte that starts no command this printer knows.
    QStringList commands;
    // One page per cut: its dots black on white, as wide as the raster's rows.
    QList<QImage> pages;
    int connections = 0;
    int drawerPulses() const { return int(commands.count(QStringLiteral("drawer pulse"))); }

private:
    void accept();
    void read(QTcpSocket *socket);
    // The length of the complete command at the start of `bytes`, 0 while it is incomplete.
    qsizetype takeCommand(QTcpSocket *socket, const QByteArray &bytes);
    void answerStatus(QTcpSocket *socket);

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, int> m_statusAnswers;
    // The rows of the page being drawn, one bit a dot.
    QList<QByteArray> m_rows;
};
