#include "core/api/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>

namespace {
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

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
    m_config(std::move(config)), m_network(std::make_unique<QNetworkAccessManager>())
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

    const QByteArray payload = request.body
        ? QByteArray::fromStdString(request.body->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
        : QByteArray();
    const QByteArray method = request.method.toUpper();

    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QTimer receiveTimer;
    receiveTimer.setSingleShot(true);
    std::optional<HttpError::Kind> timedOut;

    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (method == "GET" && !request.body)
        reply.reset(m_network->get(networkRequest));
    else if (method == "POST")
        reply.reset(m_network->post(networkRequest, payload));
    else if (method == "PUT")
        reply.reset(m_network->put(networkRequest, payload));
    else
        reply.reset(m_network->sendCustomRequest(networkRequest, method, payload));
    QNetworkReply *const pending = reply.get();

    // Connecting ends with the handshake or the first bytes sent; sending has no limit;
    // receiving restarts its time-out with every chunk of the answer.
    const auto connected = [&connectTimer] { connectTimer.stop(); };
    const auto startReceiving = [&connectTimer, &receiveTimer, this] {
        connectTimer.stop();
        receiveTimer.start(m_config.timing.scaled(m_config.receiveTimeout));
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
    QObject::connect(&receiveTimer, &QTimer::timeout, pending, [&timedOut, pending] {
        timedOut = HttpError::Kind::ReceiveTimeout;
        pending->abort();
    });
    connectTimer.start(m_config.timing.scaled(m_config.connectTimeout));

    co_await pending;
    connectTimer.stop();
    receiveTimer.stop();

    if (timedOut)
        throw HttpError::withoutResponse(*timedOut);
    const QVariant status = pending->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpError::withoutResponse(kindOf(pending->error()));

    HttpResponse response;
    response.status = status.toInt();
    response.headers = pending->rawHeaderPairs();
    response.body = HttpResponse::decodeBody(pending->readAll(), response.header("Content-Type"));
    if (!request.accepts(response.status))
        throw HttpError::fromResponse(std::move(response));
    co_return response;
}
