#include "tenant_server/tenant_http_server.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

namespace {
QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

QString routeKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method.toUpper()) + u' ' + path;
}
} // namespace

QString RecordedRequest::queryValue(const QString &key) const
{
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

nlohmann::ordered_json RecordedRequest::json() const
{
    auto decoded = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
    return decoded.is_discarded() ? nlohmann::ordered_json() : decoded;
}

FakeReply FakeReply::json(int status, const nlohmann::ordered_json &body)
{
    return text(status, QByteArray::fromStdString(body.dump()), "application/json");
}

FakeReply FakeReply::text(int status, QByteArray body, QByteArray contentType)
{
    FakeReply reply = empty(status);
    reply.headers = {{"Content-Type", std::move(contentType)}};
    reply.body = std::move(body);
    return reply;
}

FakeReply FakeReply::empty(int status)
{
    FakeReply reply;
    reply.status = status;
    return reply;
}

FakeReply FakeReply::noAnswer()
{
    FakeReply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

FakeReply FakeReply::dropConnection()
{
    FakeReply reply;
    reply.kind = Kind::DropConnection;
    return reply;
}

FakeReply FakeReply::withHeader(QByteArray name, QByteArray value) const
{
    FakeReply copy = *this;
    setHeader(copy.headers, name, value);
    return copy;
}

FakeReply FakeReply::after(std::chrono::milliseconds wait) const
{
    FakeReply copy = *this;
    copy.delay = wait;
    return copy;
}

// Hands every parsed request to the owner, which answers through the responder.
class TenantHttpServer::Server final : public QAbstractHttpServer
{
public:
    explicit Server(TenantHttpServer &owner) : m_owner(owner) { }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.fullPath = request.url().path(QUrl::FullyEncoded);
        recorded.path = recorded.fullPath.startsWith(m_owner.m_apiPrefix)
            ? recorded.fullPath.mid(m_owner.m_apiPrefix.size())
            : recorded.fullPath;
        recorded.query = request.query().queryItems(QUrl::FullyDecoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        m_owner.handle(std::move(recorded), makeResponder(request, socket), socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

private:
    TenantHttpServer &m_owner;
};

// A reply on its way: kept until the server ends, so that a late or never-sent answer has
// its responder and a timer.
struct TenantHttpServer::Delivery
{
    Delivery(QHttpServerResponder &&responder, QTcpSocket *socket, FakeReply reply) :
        responder(std::move(responder)),
        socket(socket),
        reply(std::move(reply))
    {
    }

    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    FakeReply reply;
    QTimer timer;
};

TenantHttpServer::TenantHttpServer(const QSslCertificate &certificate, const QSslKey &key, QString apiPrefix,
                                   const QHostAddress &address, quint16 port, QObject *parent) :
    QObject(parent),
    m_apiPrefix(std::move(apiPrefix)),
    m_server(std::make_unique<Server>(*this))
{
    m_server->sslSetup(certificate, key);
    m_port = m_server->listen(address, port);
}

TenantHttpServer::~TenantHttpServer()
{
    m_deliveries.clear();
    m_server.reset();
}

QString TenantHttpServer::domain() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString TenantHttpServer::baseUrl() const
{
    return QStringLiteral("https://") + domain() + m_apiPrefix;
}

void TenantHttpServer::route(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert(routeKey(method, path), std::move(handler));
}

void TenantHttpServer::route(const QByteArray &method, const QString &path, FakeReply reply)
{
    route(method, path, [reply = std::move(reply)](const RecordedRequest &) { return reply; });
}

void TenantHttpServer::routeSequence(const QByteArray &method, const QString &path, QList<FakeReply> replies)
{
    if (replies.isEmpty())
        throw std::invalid_argument("TenantHttpServer: a reply sequence needs at least one reply");
    auto next = std::make_shared<qsizetype>(0);
    route(method, path, [replies = std::move(replies), next](const RecordedRequest &) {
        const FakeReply &reply = replies.at(std::min(*next, replies.size() - 1));
        ++*next;
        return reply;
    });
}

QList<RecordedRequest> TenantHttpServer::requestsTo(const QString &path) const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : m_requests) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

void TenantHttpServer::handle(RecordedRequest request, QHttpServerResponder &&responder, QTcpSocket *socket)
{
    const Handler handler = m_routes.value(routeKey(request.method, request.path), m_fallback);
    FakeReply reply = handler ? handler(request) : FakeReply::json(404, {{"message", "Not found"}});
    if (m_recording)
        m_requests.append(std::move(request));
    Q_EMIT requestReceived();

    auto delivery = std::make_unique<Delivery>(std::move(responder), socket, std::move(reply));
    if (delivery->reply.kind == FakeReply::Kind::NoAnswer) {
        m_deliveries.push_back(std::move(delivery));
        return;
    }
    if (delivery->reply.delay.count() > 0) {
        Delivery &late = *delivery;
        late.timer.setSingleShot(true);
        connect(&late.timer, &QTimer::timeout, this, [this, &late] { deliver(late); });
        late.timer.start(late.reply.delay);
        m_deliveries.push_back(std::move(delivery));
        return;
    }
    deliver(*delivery);
}

void TenantHttpServer::deliver(Delivery &delivery)
{
    if (!delivery.socket)
        return;
    const FakeReply &reply = delivery.reply;
    if (reply.kind == FakeReply::Kind::DropConnection) {
        delivery.socket->abort();
        return;
    }
    QHttpServerResponder &responder = delivery.responder;
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    for (const HttpHeader &header : reply.headers)
        responder.writeHeader(header.first, header.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}
