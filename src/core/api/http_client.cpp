#include "core/api/http_client.h"

#include "core/api/connection_slots.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

namespace {
// An answer this long (a report of thousands of lines) is decoded on a pool thread: parsing
// it takes long enough to stall the window.
constexpr qsizetype decodedInline = 128 * 1024;

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// A request body that can be read once. Qt sends a request again by itself when its
// connection drops before the answer, rewinding the body first; this body refuses to
// rewind, so Qt reports a lost answer (ContentReSendError) instead of applying a write
// twice on the server.
class OneShotBody final : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_read == m_data.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *out, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, qint64(m_data.size() - m_read));
        std::copy_n(m_data.constData() + m_read, count, out);
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// Methods that change the server: sent at most once per call.
bool isWrite(const QByteArray &method)
{
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

QString encodedQuery(const QList<QPair<QString, QString>> &query)
{
    // Encoded by hand: QUrlQuery leaves "+" as it is, which servers read as a space.
    QByteArray text;
    for (const auto &[key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(text);
}

HttpError::Kind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ContentReSendError: // the connection dropped and a write is never re-sent
        return HttpError::Kind::ConnectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpError::Kind::ConnectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpError::Kind::BadCertificate;
    case QNetworkReply::OperationCanceledError:
        return HttpError::Kind::Cancelled;
    default:
        return HttpError::Kind::Unknown;
    }
}
} // namespace

std::shared_ptr<HttpClient> HttpClient::create(HttpClientConfig config)
{
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(config)));
}

HttpClient::HttpClient(HttpClientConfig config) :
    m_config(std::move(config)),
    m_network(std::make_unique<QNetworkAccessManager>()),
    m_slots(std::make_unique<ConnectionSlots>())
{
}

HttpClient::~HttpClient() = default;

void HttpClient::setErrorInterceptor(std::unique_ptr<HttpErrorInterceptor> interceptor)
{
    m_interceptor = std::move(interceptor);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    const auto self = shared_from_this();
    // Set on the request itself, so the error step sees what this call carried.
    if (m_config.liveHeaders) {
        for (const HttpHeader &header : m_config.liveHeaders()) {
            if (!findHeader(request.headers, header.first))
                request.headers.append(header);
        }
    }
    std::optional<HttpError> failure;
    try {
        co_return co_await transfer(request);
    } catch (HttpError &error) {
        failure = std::move(error);
    }
    if (!m_interceptor)
        throw *failure;
    co_return co_await m_interceptor->onError(*this, std::move(request), std::move(*failure));
}

namespace {
HttpRequest makeRequest(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    return request;
}
} // namespace

QCoro::Task<HttpResponse> HttpClient::get(QString path, QList<QPair<QString, QString>> query)
{
    HttpRequest request = makeRequest("GET", std::move(path), std::nullopt);
    request.query = std::move(query);
    return send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, std::optional<nlohmann::ordered_json> body)
{
    return send(makeRequest("POST", std::move(path), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, std::optional<nlohmann::ordered_json> body)
{
    return send(makeRequest("PUT", std::move(path), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::patch(QString path, std::optional<nlohmann::ordered_json> body)
{
    return send(makeRequest("PATCH", std::move(path), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::del(QString path, std::optional<nlohmann::ordered_json> body)
{
    return send(makeRequest("DELETE", std::move(path), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::transfer(const HttpRequest &request)
{
    QUrl url(m_config.baseUrl + request.path);
    if (!request.query.isEmpty())
        url.setQuery(encodedQuery(request.query), QUrl::StrictMode);

    QNetworkRequest networkRequest(url);
    HttpHeaders headers = m_config.defaultHeaders;
    for (const HttpHeader &header : request.headers)
        setHeader(headers, header.first, header.second);
    for (const HttpHeader &header : headers)
        networkRequest.setRawHeader(header.first, header.second);
    networkRequest.setSslConfiguration(m_config.ssl);

    const QByteArray payload = request.body ? QByteArray::fromStdString(
                                   request.body->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                                            : QByteArray();
    const QByteArray method = request.method.toUpper();

    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    if (request.deadline)
        deadlineTimer.start(m_config.timing.scaled(*request.deadline));
    std::optional<HttpError::Kind> timedOut;

    // Made only when one of the connections is free: Qt would queue it otherwise, and its
    // connect time-out would run while it waits. (Qt 6.4's `socketStartedConnecting`
    // cannot mark the start instead: it reaches the wrong replies when several connect.)
    const ConnectionSlots::Slot slot = co_await m_slots->acquire();
    if (request.deadline && !deadlineTimer.isActive())
        throw HttpError::withoutResponse(HttpError::Kind::ReceiveTimeout);

    const bool write = isWrite(method);
    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (write) {
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
        auto *body = new OneShotBody(payload);
        reply.reset(m_network->sendCustomRequest(networkRequest, method, body));
        body->setParent(reply.get());
    } else if (method == "GET" && !request.body) {
        reply.reset(m_network->get(networkRequest));
    } else {
        reply.reset(m_network->sendCustomRequest(networkRequest, method, payload));
    }
    QNetworkReply *const pending = reply.get();

    // Connecting ends with the handshake or the first bytes sent; sending has no limit;
    // receiving starts when the request is out and restarts with every chunk of the answer.
    // Qt says nothing when a write with an empty body is out (no `requestSent`): on a new
    // connection it goes out right after the handshake, on a kept-alive one at once, and
    // the two cannot be told apart, so its receive time-out runs from the start and again
    // from the handshake.
    const bool outUnannounced = write && payload.isEmpty();
    const auto startReceiving = [&connectTimer, &receiveTimer, this] {
        connectTimer.stop();
        receiveTimer.start(m_config.timing.scaled(m_config.receiveTimeout));
    };
    const auto connected = [&connectTimer, outUnannounced, startReceiving] {
        if (outUnannounced)
            startReceiving();
        else
            connectTimer.stop();
    };
    const auto received = [&receiveTimer] {
        if (receiveTimer.isActive())
            receiveTimer.start();
    };
    QObject::connect(pending, &QNetworkReply::encrypted, &connectTimer, connected);
    QObject::connect(pending, &QNetworkReply::uploadProgress, &connectTimer, [connected](qint64 sent, qint64) {
        if (sent > 0)
            connected();
    });
    QObject::connect(pending, &QNetworkReply::requestSent, &receiveTimer, startReceiving);
    QObject::connect(pending, &QNetworkReply::metaDataChanged, &receiveTimer, received);
    QObject::connect(pending, &QNetworkReply::downloadProgress, &receiveTimer, received);
    QObject::connect(&connectTimer, &QTimer::timeout, pending, [&timedOut, pending] {
        timedOut = HttpError::Kind::ConnectionTimeout;
        pending->abort();
    });
    const auto giveUp = [&timedOut, pending] {
        timedOut = HttpError::Kind::ReceiveTimeout;
        pending->abort();
    };
    QObject::connect(&receiveTimer, &QTimer::timeout, pending, giveUp);
    QObject::connect(&deadlineTimer, &QTimer::timeout, pending, giveUp);
    if (outUnannounced)
        startReceiving();
    else
        connectTimer.start(m_config.timing.scaled(m_config.connectTimeout));

    co_await pending;
    connectTimer.stop();
    receiveTimer.stop();
    deadlineTimer.stop();
    // The reply resumes this coroutine from inside its own signals, and after a time-out from
    // inside abort() and the timer's signal. What follows may end the caller, and with it
    // this client, its network manager and the reply, while those are still on the stack: so
    // it goes on at the next turn of the event loop.
    const QPointer<QNetworkReply> finished(pending);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!finished) {
        (void)reply.release(); // gone with its manager
        throw HttpError::withoutResponse(HttpError::Kind::Cancelled);
    }

    if (timedOut)
        throw HttpError::withoutResponse(*timedOut);
    const QVariant status = pending->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (pending->error() == QNetworkReply::HostNotFoundError)
            throw HttpError::hostNotFound();
        throw HttpError::withoutResponse(kindOf(pending->error()));
    }

    HttpResponse response;
    response.status = status.toInt();
    response.headers = pending->rawHeaderPairs();
    QByteArray bytes = pending->readAll();
    std::optional<QByteArray> type = response.header("Content-Type");
    if (bytes.size() < decodedInline)
        response.body = HttpResponse::decodeBody(bytes, type);
    else {
        // Decoded into its place: a future's result would be copied out, node by node.
        auto decoded = std::make_shared<nlohmann::ordered_json>();
        QFuture<void> decoding = QtConcurrent::run([bytes = std::move(bytes), type = std::move(type), decoded] {
            *decoded = HttpResponse::decodeBody(bytes, type);
        });
        co_await decoding;
        response.body = std::move(*decoded);
    }
    if (!request.accepts(response.status))
        throw HttpError::fromResponse(std::move(response));
    co_return response;
}
