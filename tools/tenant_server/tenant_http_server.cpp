/*
 * Serves HTTPS from a table of routes and lets the owner refuse, hold, delay or drop each answer.
 * Bytes of a connection first pass watch(), which can refuse a request by its head; what it lets
 * through is parsed by Qt and comes to handle() as a RecordedRequest. There the guard, the nesting
 * limit, the route and the fallback are tried in that order, and the reply travels as a Delivery
 * through the answer gate, send() and deliver(). Deliveries that must wait sit in m_deliveries,
 * which is emptied before the HTTP server goes.
 */
#include "tenant_server/tenant_http_server.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <stdexcept>

namespace {
// The enum's key is turned to capitals, so Get becomes "GET"; a value without a single key of its
// own has a null key and becomes "UNKNOWN".
QByteArray methodName(QHttpServerRequest::Method method)
{
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

// Registration and lookup both build their key here, so a route given as "get" and a request sent
// as GET meet at "GET /sync/batch". The path is compared as it stands, case included.
QString routeKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

// Answers on the socket itself, past the HTTP server, and closes the connection: what is
// left of the request is dropped unread. The close lingers a moment, dropping what still
// comes: a connection closed with bytes unread is reset, and the reset could cost the
// client the answer.
void refuse(QTcpSocket &socket, const FakeReply &reply)
{
    // Cuts off every slot on readyRead, the HTTP server's among them, so that none of them parses
    // the rest of the refused request. It must come before the connect below, which it would
    // otherwise undo.
    QObject::disconnect(&socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // Bytes read inside a transaction are kept for a rollback; only once it is committed do the
    // skips below really drop them.
    if (socket.isTransactionStarted())
        socket.commitTransaction();
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&socket] { socket.skip(socket.bytesAvailable()); });
    socket.skip(socket.bytesAvailable());
    // The socket is the timer's context, so nothing fires if the client hangs up and the socket is
    // deleted within the second.
    QTimer::singleShot(std::chrono::seconds(1), &socket, [&socket] { socket.disconnectFromHost(); });
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Refused\r\n";
    for (const HttpHeader &header : reply.headers)
        answer += header.first + ": " + header.second + "\r\n";
    // The length lets the client take the answer as complete at once, without waiting for the
    // delayed close.
    answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket.write(answer + reply.body);
}
} // namespace

QString RecordedRequest::queryValue(const QString &key) const
{
    // The first match wins: for "a=1&a=2" the value of "a" is "1". A key that was not sent gives a
    // null string.
    for (const auto &[name, value] : query) {
        if (name == key)
            return value;
    }
    return {};
}

nlohmann::ordered_json RecordedRequest::json() const
{
    // The last argument turns parse errors into a discarded value instead of an exception. An
    // empty body ends up as null too, so a caller can't tell it from a body that says "null".
    auto decoded = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
    return decoded.is_discarded() ? nlohmann::ordered_json() : decoded;
}

FakeReply FakeReply::json(int status, const nlohmann::ordered_json &body)
{
    // dump() throws on text that is not valid UTF-8; within a route's handler, handle() turns that
    // into a 500.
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
    // Status, headers and body are left at their defaults because send() stops before anything
    // reads them.
    FakeReply reply;
    reply.kind = Kind::NoAnswer;
    return reply;
}

FakeReply FakeReply::dropConnection()
{
    // A delay set by after() works on this kind as well: send() starts the timer first and
    // deliver() aborts the connection when it fires.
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
        // The path stays percent-encoded, so "%2F" inside a segment is not mistaken for a
        // separator; a route has to be registered in the same encoded form.
        recorded.fullPath = request.url().path(QUrl::FullyEncoded);
        // With the prefix "/api/v1", "/api/v1/sync/batch" becomes "/sync/batch"; a path that does
        // not start with the prefix is kept whole.
        recorded.path = recorded.fullPath.startsWith(m_owner.m_apiPrefix)
            ? recorded.fullPath.mid(m_owner.m_apiPrefix.size())
            : recorded.fullPath;
        recorded.query = request.query().queryItems(QUrl::FullyDecoded);
        recorded.headers = request.headers();
        recorded.body = request.body();
        m_owner.handle(std::move(recorded), makeResponder(request, socket), socket);
        // True tells Qt that the request is taken, even when its answer comes later or never. That
        // is why missingHandler() has nothing to do: the 404 is made in handle().
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

private:
    TenantHttpServer &m_owner;
};

// Hands each connection to the HTTP server only after the owner watches its bytes: the
// watch is connected first, so it sees every read before the HTTP server takes it.
class TenantHttpServer::Listener final : public QSslServer
{
public:
    explicit Listener(TenantHttpServer &owner) : m_owner(owner) { }

    QTcpSocket *nextPendingConnection() override
    {
        QTcpSocket *socket = QSslServer::nextPendingConnection();
        if (socket)
            m_owner.watch(socket);
        return socket;
    }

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
    // Turns null when the socket is deleted, which is how deliver() learns that the client left
    // while the reply waited.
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
    // The server's own listener, as its sslSetup() would make it, with the watch on top.
    auto listener = std::make_unique<Listener>(*this);
    QSslConfiguration tls;
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    tls.setProtocol(QSsl::SecureProtocols);
    listener->setSslConfiguration(tls);
    // When listening fails, m_port stays 0, which listening() reports, and the unique_ptr frees
    // the listener.
    if (listener->listen(address, port)) {
        m_port = listener->serverPort();
        // bind() makes the HTTP server the listener's owner, hence the release.
        m_server->bind(listener.release());
    }
}

TenantHttpServer::~TenantHttpServer()
{
    // Responders and timers go first, while the sockets they belong to still exist. The server
    // follows by hand, because it refers back to this object and should not outlive the routes and
    // hooks it calls.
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
    // With an empty list the index below would come out as -1.
    if (replies.isEmpty())
        throw std::invalid_argument("TenantHttpServer: a reply sequence needs at least one reply");
    // The position is shared because handle() runs a copy of the stored handler; a plain counter
    // in the lambda would start at the first reply for every request.
    auto next = std::make_shared<qsizetype>(0);
    route(method, path, [replies = std::move(replies), next](const RecordedRequest &) {
        // Two replies are taken at the indexes 0, 1, 1, 1 and so on.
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

// Judges each head on the connection before the HTTP server reads the body behind it.
void TenantHttpServer::watch(QTcpSocket *socket)
{
    // One framer per connection, owned by the slot that uses it, so that it carries over from one
    // read to the next.
    auto framer = std::make_shared<RequestFramer>();
    const auto look = [this, socket, framer] {
        std::optional<FakeReply> refusal;
        // peek() leaves the bytes in the socket for the HTTP server to read after this slot.
        const auto error = framer->take(socket->peek(socket->bytesAvailable()), [&](const RequestHead &head) {
            if (m_headCheck)
                refusal = m_headCheck(head);
            return !refusal;
        });
        // An error of the framer takes precedence over a refusal the head check may have given in
        // the same pass.
        if (error)
            refusal = FakeReply::json(error->status, {{"message", error->message}});
        if (refusal)
            refuse(*socket, *refusal);
    };
    connect(socket, &QTcpSocket::readyRead, this, look);
    // Bytes that came before the connect raise no readyRead of their own, so they are looked at
    // here.
    if (socket->bytesAvailable() > 0)
        look();
}

void TenantHttpServer::handle(RecordedRequest request, QHttpServerResponder &&responder, QTcpSocket *socket)
{
    // A copy of the handler, so a route that replaces itself while it runs does not destroy the
    // function being run.
    const Handler handler = m_routes.value(routeKey(request.method, request.path), m_fallback);
    FakeReply reply = FakeReply::json(404, {{"message", "Not found"}});
    // No route parses a body before it is known to be shallow enough.
    std::optional<FakeReply> guarded = m_guard ? m_guard(request) : std::nullopt;
    if (guarded) {
        reply = std::move(*guarded);
    } else if (RequestLimits::nestedDeeperThan(request.body, RequestLimits::maxNesting)) {
        reply = FakeReply::json(400, {{"message", "The body is nested too deeply"}});
    } else if (handler) {
        // A body of an unexpected shape that a route did not foresee fails that request only.
        try {
            reply = handler(request);
        } catch (const std::exception &) {
            reply = FakeReply::json(500, {{"message", "The request could not be handled"}});
        }
    }
    // Recorded only after the handler has run, so a handler does not find its own request in
    // requests(). Requests answered by the guard are recorded too; those refused by their head
    // never get here.
    if (m_recording)
        m_requests.append(std::move(request));
    Q_EMIT requestReceived();

    auto delivery = std::make_unique<Delivery>(std::move(responder), socket, std::move(reply));
    if (!m_answerGate) {
        send(std::move(delivery));
        return;
    }
    // Listed before the gate is called, since the gate may release at once. A std::list keeps this
    // iterator valid while other deliveries come and go.
    const auto held = m_deliveries.insert(m_deliveries.end(), std::move(delivery));
    m_answerGate([this, held](bool kept) {
        // Taken out of the list before sending, because send() may list it again. The iterator is
        // dead after the erase, so a release is good for one call only, and only while the server
        // lives.
        std::unique_ptr<Delivery> released = std::move(*held);
        m_deliveries.erase(held);
        // The whole reply is replaced, its kind and delay included: the 503 goes out at once even
        // where no answer was planned.
        if (!kept)
            released->reply = FakeReply::json(503, {{"message", "The change could not be saved"}});
        send(std::move(released));
    });
}

void TenantHttpServer::send(std::unique_ptr<Delivery> delivery)
{
    // Tested before the delay, so after() has no effect on a reply that is never sent.
    if (delivery->reply.kind == FakeReply::Kind::NoAnswer) {
        m_deliveries.push_back(std::move(delivery));
        return;
    }
    if (delivery->reply.delay.count() > 0) {
        // The reference stays good after the unique_ptr moves into the list, since the Delivery
        // itself does not move. Its timer is destroyed with it, so the slot can't run on a freed
        // delivery.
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
    // The responder writes straight to the connection, so the order is fixed: status line,
    // headers, body.
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    for (const HttpHeader &header : reply.headers)
        responder.writeHeader(header.first, header.second);
    // Added for every answer, 0 for an empty body, so a reply should not bring a Content-Length of
    // its own.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}
