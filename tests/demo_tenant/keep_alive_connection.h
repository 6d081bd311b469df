#pragma once

#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>
#include <QTimer>

#include <chrono>

#include <functional>
#include <optional>

// One keep-alive HTTPS connection to the demo tenant program, as an outside client sees it:
// raw HTTP/1.1 over TLS, trusting the program's CA file, one request at a time, answers
// framed by their Content-Length (the server always sends one). A lost connection answers
// the request in flight with status 0; the next request connects again.
class KeepAliveConnection
{
public:
    struct Answer
    {
        int status = 0; // 0: no answer (the connection was lost)
        QByteArray body;
    };
    using Done = std::function<void(const Answer &)>;

    KeepAliveConnection(const QString &domain, const QString &caFile) :
        m_host(domain.section(u':', 0, 0)),
        m_port(quint16(domain.section(u':', 1, 1).toUInt()))
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        m_socket.setSslConfiguration(tls);
        QObject::connect(&m_socket, &QSslSocket::readyRead, [this] { read(); });
        QObject::connect(&m_socket, &QSslSocket::disconnected, [this] { lose(); });
        QObject::connect(&m_socket, &QSslSocket::errorOccurred, [this] { lose(); });
    }

    ~KeepAliveConnection()
    {
        QObject::disconnect(&m_socket, nullptr, nullptr, nullptr);
        m_socket.abort();
    }
    KeepAliveConnection(const KeepAliveConnection &) = delete;
    KeepAliveConnection &operator=(const KeepAliveConnection &) = delete;

    void setToken(const QByteArray &token) { m_token = token; }

    // Sends a request (`path` with its query; a body is sent as JSON; with an Idempotency-Key
    // when one is given) and calls `done` once.
    void send(const QByteArray &method, const QByteArray &path, const QByteArray &body, Done done,
              const QByteArray &idempotencyKey = {})
    {
        QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: " + m_host.toLatin1()
            + "\r\nConnection: keep-alive\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (!body.isEmpty())
            request += "Content-Type: application/json\r\n";
        if (!idempotencyKey.isEmpty())
            request += "Idempotency-Key: " + idempotencyKey + "\r\n";
        if (!m_token.isEmpty())
            request += "Authorization: Bearer " + m_token + "\r\n";
        sendRaw(request + "\r\n" + body, std::move(done));
    }

    // Sends bytes as they are (a request the helper above would not make).
    void sendRaw(const QByteArray &bytes, Done done)
    {
        m_done = std::move(done);
        m_received.clear();
        if (m_socket.state() != QAbstractSocket::ConnectedState) {
            m_socket.abort();
            m_socket.connectToHostEncrypted(m_host, m_port);
        }
        m_socket.write(bytes);
    }

    // The same, waiting for the answer (status 0 when none came within a minute).
    Answer ask(const QByteArray &method, const QByteArray &path, const QByteArray &body = {},
               const QByteArray &idempotencyKey = {})
    {
        return wait([&](Done done) { send(method, path, body, std::move(done), idempotencyKey); });
    }

    Answer askRaw(const QByteArray &bytes)
    {
        return wait([&](Done done) { sendRaw(bytes, std::move(done)); });
    }

private:
    template <typename Send> Answer wait(Send send)
    {
        QEventLoop loop;
        Answer answer;
        send([&](const Answer &got) {
            answer = got;
            loop.quit();
        });
        QTimer timeout;
        QObject::connect(&timeout, &QTimer::timeout, [this] {
            m_socket.abort();
            finish({});
        });
        timeout.start(std::chrono::minutes(1));
        if (m_done)
            loop.exec();
        return answer;
    }

    void read()
    {
        m_received += m_socket.readAll();
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd < 0 || !m_done)
            return;
        const QList<QByteArray> lines = m_received.left(headEnd).split('\n');
        qsizetype length = 0;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        if (m_received.size() < headEnd + 4 + length)
            return;
        const Answer answer{lines.first().split(' ').value(1).toInt(), m_received.mid(headEnd + 4, length)};
        m_received.remove(0, headEnd + 4 + length);
        finish(answer);
    }

    void lose() { finish({}); }

    void finish(const Answer &answer)
    {
        if (Done done = std::exchange(m_done, nullptr))
            done(answer);
    }

    QString m_host;
    quint16 m_port;
    QByteArray m_token;
    QSslSocket m_socket;
    QByteArray m_received;
    Done m_done;
};
