#pragma once

#include "core/api/http_headers.h"
#include "tenant_server/request_limits.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <nlohmann/json.hpp>

class QHttpServerResponder;
class QTcpSocket;

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;
    QString path;                         // below the API prefix, percent-encoded as sent ("/sync/batch")
    QString fullPath;                     // as sent ("/api/v1/sync/batch")
    QList<QPair<QString, QString>> query; // decoded, in the order sent
    HttpHeaders headers;                  // in the order they came over the wire
    QByteArray body;

    std::optional<QByteArray> header(QByteArrayView name) const { return findHeader(headers, name); }
    QString queryValue(const QString &key) const;
    nlohmann::ordered_json json() const; // the body as JSON, null when it is not JSON
};

// What the server does with one request: answer (after an optional delay), never answer,
// or drop the connection.
struct FakeReply
{
    enum class Kind { Answer, NoAnswer, DropConnection };

    Kind kind = Kind::Answer;
    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};

    static FakeReply json(int status, const nlohmann::ordered_json &body);
    static FakeReply text(int status, QByteArray body, QByteArray contentType = "text/plain; charset=utf-8");
    static FakeReply empty(int status);
    static FakeReply noAnswer();
    static FakeReply dropConnection();

    FakeReply withHeader(QByteArray name, QByteArray value) const;
    FakeReply after(std::chrono::milliseconds wait) const;
};

// An HTTPS server on one address that answers by routes registered by method and path
// below an API prefix. It is the core of the tests' fake tenant and of the demo tenant
// program. Requests to a path without a route get 404; each request is recorded while
// recording is on. It holds to RequestLimits: a head that is too long, a body over the
// size limit (told by its Content-Length, before the body is read) or a head the head check
// refuses is answered at once and its connection closed; a body nested too deeply is
// refused (400) before any route sees it.
class TenantHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const RecordedRequest &)>;
    // A refusal of a request by its head alone (before its body is read), or nothing.
    using HeadCheck = std::function<std::optional<FakeReply>(const RequestHead &)>;
    // Called with whether the request's changes were kept: the reply goes out then.
    using Release = std::function<void(bool kept)>;
    // Looks at every request before its route and answers it in the route's place when it
    // gives a reply (a token the server no longer takes).
    using Guard = std::function<std::optional<FakeReply>(const RecordedRequest &)>;
    // Given each reply's release, calls it at once or later; a reply whose changes were
    // not kept is replaced by 503.
    using AnswerGate = std::function<void(Release release)>;

    // Listens on `address`:`port` (0: a port the system picks); `listening()` tells whether
    // that worked.
    TenantHttpServer(const QSslCertificate &certificate, const QSslKey &key, QString apiPrefix,
                     const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0,
                     QObject *parent = nullptr);
    ~TenantHttpServer() override;

    bool listening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // The tenant domain that names this server: "127.0.0.1:<port>".
    QString domain() const;
    QString baseUrl() const; // "https://" + domain() + the API prefix
    const QString &apiPrefix() const { return m_apiPrefix; }

    // `path` is below the API prefix; a later route for the same method and path replaces
    // an earlier one.
    void route(const QByteArray &method, const QString &path, Handler handler);
    void route(const QByteArray &method, const QString &path, FakeReply reply);
    // One reply per request in turn; the last one answers every further request.
    void routeSequence(const QByteArray &method, const QString &path, QList<FakeReply> replies);
    // Answers the requests that no route takes (instead of 404).
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    void setHeadCheck(HeadCheck check) { m_headCheck = std::move(check); }
    void setGuard(Guard guard) { m_guard = std::move(guard); }
    void setAnswerGate(AnswerGate gate) { m_answerGate = std::move(gate); }

    void setRecording(bool on) { m_recording = on; }
    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived();

private:
    class Server;
    class Listener;
    struct Delivery;

    void watch(QTcpSocket *socket);
    void handle(RecordedRequest request, QHttpServerResponder &&responder, QTcpSocket *socket);
    void send(std::unique_ptr<Delivery> delivery);
    void deliver(Delivery &delivery);

    QString m_apiPrefix;
    std::unique_ptr<Server> m_server;
    quint16 m_port = 0;
    QHash<QString, Handler> m_routes; // by "METHOD path"
    Handler m_fallback;
    HeadCheck m_headCheck;
    Guard m_guard;
    AnswerGate m_answerGate;
    bool m_recording = true;
    QList<RecordedRequest> m_requests;
    std::list<std::unique_ptr<Delivery>> m_deliveries; // held at the gate, delayed and unanswered
};
